// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "argument_list.h"

namespace kestrova::e2e {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

uid_t PlainUser() {
  const char* user = std::getenv("KESTROVA_E2E_USER");
  return static_cast<uid_t>(user != nullptr ? std::strtoul(user, nullptr, 10) : 65534);
}

// If pipe2 fails, pid_ and fromProgram_ stay -1, so Finish returns status -1 with empty output.
CliProcess::CliProcess(const std::vector<std::string>& args, bool asPlainUser) {
  ArgumentList argv({KESTROVA_CLI_PATH}, args);
  const uid_t user = PlainUser();

  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(output[1], STDERR_FILENO);
    // Groups are dropped before the uid, since after setresuid to a plain user the process may no
    // longer change its groups.
    if (asPlainUser) {
      ::setgroups(0, nullptr);
      ::syscall(SYS_setresgid, user, user, user);
      ::syscall(SYS_setresuid, user, user, user);
    }
    ::execv(argv.program(), argv.data());
    ::_exit(127);
  }
  ::close(output[1]);
  // With the parent's write end closed above, reading reaches end of file once the program's own
  // output descriptors close.
  fromProgram_ = output[0];
}

CliProcess::~CliProcess() {
  // With a zero timeout, a still-running program is killed and reaped, so none outlives the
  // object.
  if (pid_ > 0) Finish(std::chrono::milliseconds(0));
  if (fromProgram_ >= 0) ::close(fromProgram_);
}

bool CliProcess::ReadUntil(Clock::time_point deadline) {
  if (fromProgram_ < 0) return false;
  // Rounded up, so 0.3 ms left polls for 1 ms, not 0.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  pollfd ready{fromProgram_, POLLIN, 0};
  const int polled = ::poll(&ready, 1, static_cast<int>(left > 0 ? left : 0));
  // A timeout or an interrupted poll returns true so the caller rechecks its deadline; other poll
  // errors end reading.
  if (polled <= 0) return polled == 0 || errno == EINTR;
  char buffer[4096];
  const ssize_t got = ::read(fromProgram_, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) return true;
  // End of file or a read error: -1 marks the output closed, which tells Finish the program is
  // ending.
  if (got <= 0) {
    ::close(fromProgram_);
    fromProgram_ = -1;
    return false;
  }
  output_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool CliProcess::WaitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (output_.find(text) == std::string::npos) {
    if (Clock::now() >= deadline || !ReadUntil(deadline)) return output_.find(text) != std::string::npos;
  }
  return true;
}

ProgramRun CliProcess::Finish(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline && ReadUntil(deadline)) {
  }
  ProgramRun run;
  if (pid_ <= 0) return run;
  int status = 0;
  // Its output closed: it is ending, so waiting for it is bounded. Still
  // open: the time ran out and it is stopped.
  if (fromProgram_ >= 0) ::kill(pid_, SIGKILL);
  // A killed or signalled program keeps status -1; resetting pid_ stops the destructor from
  // waiting again.
  if (::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  pid_ = -1;
  run.output = output_;
  return run;
}

void CliProcess::Signal(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
}

}  // namespace kestrova::e2e
