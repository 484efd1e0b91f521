// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::e2e {

struct ProgramRun {
  int status = -1;     // exit status; -1 when it did not exit normally
  std::string output;  // standard output and standard error together
};

// The user the unprivileged cases run as: KESTROVA_E2E_USER, else nobody.
uid_t PlainUser();

// kestrova-cli (KESTROVA_CLI_PATH) as its own process, its output read as
// it comes, so a test can act on what it says while it runs.
class CliProcess {
 public:
  explicit CliProcess(const std::vector<std::string>& args, bool asPlainUser = false);
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;
  ~CliProcess();

  // True once the output holds `text` (from the start); false when the
  // program ended or the time ran out first.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout);
  // Waits for the end, at most `timeout` (then kills it); the status and
  // everything it printed.
  ProgramRun Finish(std::chrono::milliseconds timeout);
  void Signal(int signal);
  const std::string& output() const { return output_; }

 private:
  bool ReadUntil(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int fromProgram_ = -1;
  std::string output_;
};

}  // namespace kestrova::e2e
