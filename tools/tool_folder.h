// Where the running tool lies, to find what is installed or built beside it.
#pragma once

#include <string>
#include <vector>

// Notes the path the tool was started by (argv[0]).
void SetToolPath(const char* path);
// The folder of the tool's executable as the system names it, then, where it differs, the
// folder of the path it was started by: a tool started through a loader (ld.so, qemu-user)
// finds its own folder only there.
std::vector<std::string> ToolFolders();
