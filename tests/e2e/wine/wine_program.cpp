// SPDX-License-Identifier: GPL-3.0-or-later
#include "wine_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "argument_list.h"

extern char** environ;

namespace kestrova::e2e {

WineProgram::WineProgram(const std::string& exe, const std::vector<std::string>& args, const std::string& logPath)
    : logPath_(logPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opened in the child with O_TRUNC, so each run starts an empty log. The dup2 below then sends
  // standard error into the same file.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  ArgumentList argv({"wine", exe}, args);
  // On failure pid_ is reset to -1: running() is false, WaitForExit returns nullopt and the
  // destructor does nothing.
  if (posix_spawnp(&pid_, argv.program(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

std::optional<int> WineProgram::WaitForExit(std::chrono::seconds bound) {
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  int status = 0;
  // WNOHANG polls every 100 ms so the wait can stop at the deadline; a child still running then is
  // left to the destructor.
  while (::waitpid(pid_, &status, WNOHANG) != pid_) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Once reaped, the pid is forgotten so the destructor never signals a process id that may
  // already belong to another process.
  pid_ = -1;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

WineProgram::~WineProgram() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  // After SIGTERM, up to 50 polls of 100 ms, about 5 s. Then SIGKILL and a blocking wait, so the
  // child is reaped before the object goes.
  for (int wait = 0; wait < 50; ++wait) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
}

}  // namespace kestrova::e2e
