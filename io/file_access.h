// The thin layer through which every front end reaches the file system: whole reads of regular
// files and standard input within a limit, and writes that put the whole output in place or
// leave the earlier file as it was. Every failure is one line, "path: reason".
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Standard input or output, as the command line names them.
constexpr char kStandardStream[] = "-";

// The whole of path, or of standard input for "-", at most `largest` bytes. Only a regular file
// is opened: a directory, FIFO or device is refused at once, never waited on, and a file larger
// than the limit before it is read. Returns an error text or "", leaving text empty on failure.
std::string ReadTextFile(const std::string& path, long largest, std::string& text);
// Why a file of more than `largest` bytes is refused, for a reader that knows the size first.
std::string TooLargeFileError(const std::string& path, long largest);

using FileWriter = std::function<void(std::ostream& out)>;
// A file to write: its path and what writes it.
using FileToWrite = std::pair<std::string, FileWriter>;

// Writes what `write` puts into its stream to path, or to standard output for "-". A symbolic
// link is followed and the file it names replaced, the link kept. A file is written beside its
// final name (unnamed where the file system allows it, else under a hidden name that SIGINT,
// SIGTERM and SIGHUP remove) and linked or renamed into place once every byte is on disk; a
// hidden name a SIGKILL left, of a process gone, the next write of that file removes. A failure
// (no permission, a full disk, a size limit) leaves no partial file and any earlier one as it
// was. The new file is a new inode: a hard link to the old one keeps the old contents. A file
// the user may not write is refused as a shell's `>` refuses it, and a folder that takes no new
// file is named as the cause. A path naming a device or FIFO (/dev/null) is written into as it
// is. Every write is checked to the end. Returns "path: the reason" or "".
std::string WriteFileWhole(const std::string& path, const FileWriter& write);
std::string WriteFileWhole(const std::string& path, const std::string& contents);

// Writes every file of the set as WriteFileWhole does, but renames them into place only once
// all of them are written: a failure leaves every earlier file of the set as it was.
std::string WriteFilesWhole(const std::vector<FileToWrite>& files);

// Why path cannot be written as a file: "path: is a directory", "path: is a device, not a
// file" and the like; "" when it names a regular file (through any symbolic links) or nothing.
std::string NotAFile(const std::string& path);

// Flushes standard output; returns why a write to it failed, now or before, or "".
std::string FinishStandardOutput();
