// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "argument_list.h"
#include "privileges.h"

namespace kestrova::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// An unset and an empty KESTROVA_SIM both give the default name; the result heads the argument
// list the constructor builds.
std::string SimPath() {
  const char* path = std::getenv("KESTROVA_SIM");
  return path != nullptr && *path != '\0' ? path : "kestrova-sim";
}

// "output 0 vendor output 00 AA ..." -> {"0", "vendor", "output", "00 AA ..."}
bool SplitOutputLine(const std::string& line, std::string& index, std::string& type, std::string& bytes) {
  constexpr std::string_view kPrefix = "output ";
  // Lines not starting with "output " are rejected, so OutputsOf can run this over every collected
  // line.
  if (line.rfind(kPrefix, 0) != 0) return false;
  std::size_t start = kPrefix.size();
  std::string fields[3];
  // Each of the three fields must end in a space, so "output 0 vendor output" with no bytes after
  // it is rejected.
  for (std::string& field : fields) {
    const std::size_t space = line.find(' ', start);
    if (space == std::string::npos) return false;
    field = line.substr(start, space - start);
    start = space + 1;
  }
  // The middle field, the interface kind such as "vendor", is dropped; fields[2] holds the report
  // type that OutputsOf compares with "output".
  index = fields[0];
  type = fields[2];
  bytes = line.substr(start);
  return true;
}

}  // namespace

// On any failure the members keep their defaults: pid_ stays -1, running() reports false and the
// destructor does nothing.
SimProcess::SimProcess(const std::vector<std::string>& args) {
  // A simulator that died must fail the test, not kill it with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);

  // input carries commands to the child's stdin and output carries its event lines back; O_CLOEXEC
  // keeps these descriptors out of the simulator, except for the dup2 copies, which do not carry
  // the flag.
  int input[2], output[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return;
  if (::pipe2(output, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    return;
  }
  // Built before fork, so the child has its argv ready and makes only async-signal-safe calls.
  ArgumentList argv({SimPath(), "--commands"}, args);

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec: the parent has threads.
    ::dup2(input[0], STDIN_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    // The test may run as an unprivileged user with root kept as its saved
    // ID; the simulator needs root for /dev/uhid and for the node modes.
    if (::geteuid() != 0) {
      ::syscall(SYS_setresgid, 0, 0, 0);
      ::syscall(SYS_setresuid, 0, 0, 0);
    }
    // Blocked signals survive execv, so the simulator starts with an empty mask whatever the
    // forking thread had blocked.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv(argv.program(), argv.data());
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  // The child's ends are closed above in both outcomes; without closing output[1], reads would
  // never see end of file after the simulator exits. Here fork failed, so the parent's ends go
  // too.
  if (pid < 0) {
    ::close(input[1]);
    ::close(output[0]);
    return;
  }
  // From here the object owns the child and both descriptors until Reap releases them.
  pid_ = pid;
  toSim_ = input[1];
  fromSim_ = output[0];
}

SimProcess::~SimProcess() {
  // Nothing to do when the process never started or Quit already reaped it.
  if (pid_ <= 0) return;
  // End of its input makes the simulator remove its device and exit.
  if (toSim_ >= 0) {
    ::close(toSim_);
    toSim_ = -1;
  }
  // Draining the output until end of file, for at most kSimWait, lets the simulator finish its
  // writes; output still open at the deadline makes Reap kill it.
  const auto deadline = Clock::now() + kSimWait;
  while (!outputClosed_ && Clock::now() < deadline) ReadUntil(deadline);
  Reap(!outputClosed_);
}

void SimProcess::Send(const std::string& command) {
  if (toSim_ < 0) return;
  const std::string line = command + "\n";
  // A short line into an empty pipe goes in whole.
  if (::write(toSim_, line.data(), line.size()) < 0) {
    ::close(toSim_);
    // A failed write, such as EPIPE once the simulator has exited with SIGPIPE ignored, closes the
    // pipe, so every later Send returns at once.
    toSim_ = -1;
  }
}

bool SimProcess::ReadUntil(Clock::time_point deadline) {
  if (outputClosed_) return false;
  // The remaining time is rounded up to whole milliseconds for poll, so 1.2 ms left polls for 2
  // ms; a past deadline gives 0, a single check that does not block.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  pollfd ready{fromSim_, POLLIN, 0};
  const int polled = ::poll(&ready, 1, static_cast<int>(left > 0 ? left : 0));
  // A timeout or an interrupted poll returns true, and callers loop and recheck their own
  // deadline.
  if (polled <= 0) return true;
  char buffer[8192];
  const ssize_t got = ::read(fromSim_, buffer, sizeof(buffer));
  if (got < 0 && errno == EINTR) return true;
  // End of file, or a read error other than EINTR, marks the output closed for good; every later
  // call returns false at once.
  if (got <= 0) {
    outputClosed_ = true;
    return false;
  }
  // Bytes after the last newline wait in partial_ for the next read: "ab\ncd" adds the line "ab"
  // and keeps "cd".
  partial_.append(buffer, static_cast<std::size_t>(got));
  std::size_t end;
  while ((end = partial_.find('\n')) != std::string::npos) {
    lines_.push_back(partial_.substr(0, end));
    partial_.erase(0, end + 1);
  }
  return true;
}

std::optional<std::string> SimProcess::WaitFor(std::string_view prefix, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Lines that do not match are consumed too, because cursor_ moves past them; a later wait
    // never sees them, though OutputsOf, Count and Tail still do.
    for (; cursor_ < lines_.size(); ++cursor_) {
      // The post-increment returns the matching line and leaves cursor_ just after it.
      if (lines_[cursor_].rfind(prefix, 0) == 0) return lines_[cursor_++];
    }
    // Buffered lines are searched before giving up, so a line already collected is found even
    // after the output closed or the deadline passed.
    if (outputClosed_ || Clock::now() >= deadline) return std::nullopt;
    ReadUntil(deadline);
  }
}

std::vector<std::string> SimProcess::WaitForNodes(std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::vector<std::string> nodes(count);
  std::size_t found = 0;
  std::size_t lastFound = cursor_;
  // scanned keeps its place across reads, so each line is parsed once per call; cursor_ changes
  // only on success.
  for (std::size_t scanned = cursor_;;) {
    for (; scanned < lines_.size(); ++scanned) {
      const std::string& line = lines_[scanned];
      // "node I KIND /dev/hidrawN"
      if (line.rfind("node ", 0) != 0) continue;
      // For "node 1 vendor /dev/hidraw5", indexEnd is 6, the index text is "1", and the path is
      // what follows the last space, "/dev/hidraw5".
      const std::size_t indexEnd = line.find(' ', 5);
      const std::size_t pathStart = line.rfind(' ');
      // Lines with no space after the index, like "node 1" or "node 1 /dev/x", are skipped.
      if (indexEnd == std::string::npos || pathStart <= indexEnd) continue;
      const std::size_t index = std::stoul(line.substr(5, indexEnd - 5));
      // Indexes of count or more, and repeated announcements of a filled index, are ignored, so
      // found reaches count only when each slot got its own path.
      if (index < count && nodes[index].empty()) {
        nodes[index] = line.substr(pathStart + 1);
        ++found;
        lastFound = scanned + 1;
      }
    }
    if (found == count) {
      // Consumes lines up to the one that filled the last slot; later lines stay for WaitFor.
      cursor_ = lastFound;
      return nodes;
    }
    // On timeout or closed output, cursor_ is left unchanged and the paths found so far are
    // discarded.
    if (outputClosed_ || Clock::now() >= deadline) return {};
    ReadUntil(deadline);
  }
}

std::vector<std::string> SimProcess::DumpRecords() {
  Send("dump");
  std::vector<std::string> records;
  constexpr std::string_view kRecord = "record ";
  for (;;) {
    // The prefix "record" also matches the closing "records end", which stops the loop, as does a
    // timeout.
    const std::optional<std::string> line = WaitFor("record");
    // Other record lines lose "record " plus three more characters, taken as the slot field and
    // its space, leaving "CMD D0 D1 D2 D3".
    if (!line || *line == "records end") break;
    // "record SLOT CMD D0 D1 D2 D3"
    records.push_back(line->substr(kRecord.size() + 3));
  }
  return records;
}

std::vector<std::string> SimProcess::OutputsOf(std::size_t index, std::size_t since) const {
  std::vector<std::string> reports;
  // Interface indexes are compared as decimal text, so index 0 matches only lines that begin
  // "output 0 ".
  const std::string wanted = std::to_string(index);
  for (std::size_t i = since; i < lines_.size(); ++i) {
    std::string lineIndex, type, bytes;
    // Lines of any other type or interface are skipped, and cursor_ is neither read nor moved.
    if (SplitOutputLine(lines_[i], lineIndex, type, bytes) && lineIndex == wanted && type == "output") {
      reports.push_back(bytes);
    }
  }
  return reports;
}

std::size_t SimProcess::Count(std::string_view line, std::size_t since) const {
  std::size_t count = 0;
  // Counts exact whole-line matches regardless of cursor_, so lines that earlier waits consumed
  // still count.
  for (std::size_t i = since; i < lines_.size(); ++i) count += lines_[i] == line ? 1u : 0u;
  return count;
}

std::string SimProcess::Tail(std::size_t count) const {
  std::string text;
  // Starts at the last count lines, or at the first line when fewer were collected: 10 lines with
  // count 40 print all 10.
  for (std::size_t i = lines_.size() > count ? lines_.size() - count : 0; i < lines_.size(); ++i) {
    text += "  sim: " + lines_[i] + "\n";
  }
  return text;
}

bool SimProcess::Quit() {
  // Already reaped or never started: the stored status is returned, which stays -1, and so gives
  // false, for a process that never ran.
  if (pid_ <= 0) return exitStatus_ == 0;
  Send("quit");
  const auto deadline = Clock::now() + kSimWait;
  while (!outputClosed_ && Clock::now() < deadline) ReadUntil(deadline);
  // Output still open at the deadline means the simulator did not end by itself; Reap kills it,
  // and the status of 128 plus the signal number makes Quit return false.
  Reap(!outputClosed_);
  return exitStatus_ == 0;
}

void SimProcess::Reap(bool force) {
  if (force) {
    const EffectiveRoot root;  // the simulator runs as root
    ::kill(pid_, SIGKILL);
  }
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Folds the outcome into one int: the exit code for a normal exit, otherwise 128 plus the signal
  // number, e.g. 137 after SIGKILL.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // A pid_ of -1 marks the child as reaped, which turns later Quit and destructor calls into
  // no-ops.
  pid_ = -1;
  if (toSim_ >= 0) ::close(toSim_);
  if (fromSim_ >= 0) ::close(fromSim_);
  toSim_ = fromSim_ = -1;
}

}  // namespace kestrova::e2e
