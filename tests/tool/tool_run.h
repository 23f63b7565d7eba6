// Running the companion tool from a test as a person runs it from a shell.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs a shell command line, its standard error kept apart.
inline ToolRun RunCommand(const std::string& command) {
  char errPath[] = "/tmp/tool_test_err_XXXXXX";
  close(mkstemp(errPath));
  FILE* pipe = popen((command + " 2>" + errPath).c_str(), "r");
  std::string out;
  std::array<char, 4096> chunk;
  size_t n;
  while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), n);
  const int status = pclose(pipe);
  const std::string err = ReadFile(errPath);
  unlink(errPath);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err};
}

// Runs the tool with the arguments, as a shell would split them, in the folder given or here,
// with the environment's NAME=VALUE settings given.
inline ToolRun RunTool(const std::string& args, const std::string& folder = ".",
                       const std::string& environment = "") {
  return RunCommand("cd " + folder + " && " + environment + " " + std::string(TOMOVEIL_SIM) + " " +
                    args);
}

inline bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
