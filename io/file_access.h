// The thin layer through which the state's files reach the file system: a file read whole
// within a limit, and a file written whole or not at all.
#pragma once

#include <string>

// The whole file at path, at most `largest` bytes; returns an error text or "".
std::string ReadTextFile(const std::string& path, long largest, std::string& text);
// Writes the contents into a new file beside path and renames it over path once it is complete
// on disk, so that a failure (no permission, a full disk) leaves any earlier file as it was.
// Returns "path: the system's reason" or "".
std::string WriteFileWhole(const std::string& path, const std::string& contents);
