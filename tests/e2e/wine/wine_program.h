// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::e2e {

// A Windows program run under wine as a child process, its output in a log
// file; ended (terminated if it does not go) when destroyed.
class WineProgram {
 public:
  WineProgram(const std::string& exe, const std::vector<std::string>& args, const std::string& logPath);
  WineProgram(const WineProgram&) = delete;
  WineProgram& operator=(const WineProgram&) = delete;
  ~WineProgram();

  bool running() const { return pid_ > 0; }
  // Waits at most `bound` for the program to end; its exit status, or
  // nullopt when it is still running then (it is ended when destroyed) or
  // ended otherwise than by exiting.
  std::optional<int> WaitForExit(std::chrono::seconds bound);
  const std::string& logPath() const { return logPath_; }

 private:
  pid_t pid_ = -1;
  std::string logPath_;
};

}  // namespace kestrova::e2e
