// The thin layer through which every front end reaches the file system: whole reads of regular
// files and standard input within a limit, and writes that put the whole output in place or
// leave the earlier file as it was. Every failure is one line, "path: reason".
#pragma once

#include <functional>
#include <ostream>
#include <string>

// Standard input or output, as the command line names them.
constexpr char kStandardStream[] = "-";

// The whole of path, or of standard input for "-", at most `largest` bytes. Only a regular file
// is opened: a directory, FIFO or device is refused at once, never waited on, and a file larger
// than the limit before it is read. Returns an error text or "", leaving text empty on failure.
std::string ReadTextFile(const std::string& path, long largest, std::string& text);
// Why a file of more than `largest` bytes is refused, for a reader that knows the size first.
std::string TooLargeFileError(const std::string& path, long largest);

// Writes what `write` puts into its stream to path, or to standard output for "-". A file is
// written beside its final name and renamed over it once every byte is on disk, so that a
// failure (no permission, a full disk, a size limit) leaves no partial file and any earlier one
// as it was; a path naming a device or FIFO (/dev/null) is written into as it is. Every write is
// checked to the end. Returns "path: the system's reason" or "".
std::string WriteFileWhole(const std::string& path,
                           const std::function<void(std::ostream& out)>& write);
std::string WriteFileWhole(const std::string& path, const std::string& contents);

// Flushes standard output; returns why a write to it failed, now or before, or "".
std::string FinishStandardOutput();
