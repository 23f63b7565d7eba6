/*
 * Gathers candidate folders from /proc/self/exe and the path kept in g_toolPath, which counts only
 * if SetToolPath ran first.
 */
#include "tools/tool_folder.h"

#include <unistd.h>

namespace {

std::string g_toolPath;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

void SetToolPath(const char* path) {
  g_toolPath = path ? path : "";
}

std::vector<std::string> ToolFolders() {
  std::vector<std::string> folders;
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no terminating null, so length bounds the string; a failure gives -1 and adds
  // nothing.
  if (length > 0) folders.push_back(FolderOf(std::string(path, length)));
  // Compared as text, so a relative "./bin" is added even when it names folders[0].
  if (!g_toolPath.empty() && (folders.empty() || FolderOf(g_toolPath) != folders[0])) {
    folders.push_back(FolderOf(g_toolPath));
  }
  if (folders.empty()) folders.push_back(".");
  return folders;
}
