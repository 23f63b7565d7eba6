#include "tools/tool_folder.h"

#include <unistd.h>

std::string ToolFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string tool(path, length);
  return tool.substr(0, tool.rfind('/'));
}
