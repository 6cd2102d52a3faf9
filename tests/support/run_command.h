// Runs a shell command and returns its exit code (-1 when it did not exit), with what it
// wrote to stdout (and stderr, when the command redirects it) in `output`.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

inline int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
