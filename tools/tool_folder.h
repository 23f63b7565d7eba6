// Where the running tool lies, to find what is installed or built beside it.
#pragma once

#include <string>

// The folder of the tool's executable, or "." when the system does not say.
std::string ToolFolder();
