// SPDX-License-Identifier: GPL-3.0-or-later
// How long a press takes to show: from asking kestrova-sim to press switch 2
// (which sends the key report and the all-up report through uhid) to
// `kestrova-cli watch` printing its line, beside a bare reader of the same
// hidraw node that only waits for the all-up report, over the same presses
// in one run. Prints median and 99th percentile of both as "BENCH " lines.
//
//   kestrova-bench-played --sim PATH --cli PATH [--presses N]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// This caps each wait at 20 seconds: waiting for a line, one whole press, and each poll. A stuck
// child then ends the run with a failure instead of hanging it.
constexpr int kStepTimeoutMs = 20'000;
// The bare reader counts a report as the release only when it is exactly this many bytes and every
// byte is zero.
constexpr std::size_t kKeyboardReportBytes = 8;

// `buffer` holds output already read but not yet split into lines. WaitForLine and the press loop
// both consume from it, so bytes read by one are not lost to the other.
struct Child {
  pid_t pid = -1;
  int in = -1;   // its standard input, or -1
  int out = -1;  // its standard output and error
  std::string buffer;
};

// The pipes are close-on-exec, and dup2 clears that flag on the copies, so the child keeps only
// its standard descriptors across execv. If a pipe cannot be made, the result has pid -1. If execv
// fails, the child exits with 127, which Finish returns.
Child Start(std::vector<std::string> args, bool withInput) {
  int toChild[2] = {-1, -1};
  int fromChild[2];
  if (withInput && ::pipe2(toChild, O_CLOEXEC) != 0) return {};
  if (::pipe2(fromChild, O_CLOEXEC) != 0) return {};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // argv points into the strings of `args`, which lives until this call returns, past the fork and
  // execv.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  Child child;
  child.pid = ::fork();
  if (child.pid == 0) {
    if (withInput) ::dup2(toChild[0], STDIN_FILENO);
    ::dup2(fromChild[1], STDOUT_FILENO);
    ::dup2(fromChild[1], STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (withInput) {
    ::close(toChild[0]);
    child.in = toChild[1];
  }
  ::close(fromChild[1]);
  child.out = fromChild[0];
  return child;
}

// The next line of the child's output that starts with `prefix`.
std::optional<std::string> WaitForLine(Child& child, const std::string& prefix) {
  // The deadline covers the whole search, not each line read.
  const auto deadline = Clock::now() + std::chrono::milliseconds(kStepTimeoutMs);
  for (;;) {
    std::size_t end;
    // Lines without the prefix are dropped; a partial last line stays in the buffer for the next
    // read.
    while ((end = child.buffer.find('\n')) != std::string::npos) {
      std::string line = child.buffer.substr(0, end);
      child.buffer.erase(0, end + 1);
      if (line.rfind(prefix, 0) == 0) return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd ready{child.out, POLLIN, 0};
    // A timeout or interrupted poll loops back, so the deadline is checked again.
    if (::poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[4096];
    const ssize_t got = ::read(child.out, chunk, sizeof chunk);
    // End of file or a read error means the child closed its output.
    if (got <= 0) return std::nullopt;
    child.buffer.append(chunk, static_cast<std::size_t>(got));
  }
}

int Finish(Child& child) {
  // Closing its input first gives a child that reads commands end of input before waitpid blocks
  // on it.
  if (child.in >= 0) ::close(child.in);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  ::close(child.out);
  // A child ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  // This rounds fraction × (n − 1) to an index. With 200 presses, 0.99 gives 197.01, so index 197;
  // 0.5 gives 99.5, which lround takes to 100.
  const auto index = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
  return values[std::min(index, values.size() - 1)];
}

int Fail(const char* what) {
  std::fprintf(stderr, "kestrova-bench-played: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sim, cli;
  int presses = 200;
  // Options come in pairs, and unknown ones are skipped. A non-numeric `--presses` reads as 0 and
  // becomes 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--sim") sim = argv[i + 1];
    if (option == "--cli") cli = argv[i + 1];
    if (option == "--presses") presses = std::max(1, std::atoi(argv[i + 1]));
  }
  if (sim.empty() || cli.empty()) {
    std::fprintf(stderr, "usage: kestrova-bench-played --sim PATH --cli PATH [--presses N]\n");
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);

  Child switchSim =
      Start({sim, "--commands", "--interface", "vendor", "--interface", "keyboard", "--interface", "mouse"}, true);
  const auto keyboardNode = WaitForLine(switchSim, "node 1 keyboard ");
  if (!keyboardNode || !WaitForLine(switchSim, "node 2 mouse ")) return Fail("the simulator did not come up");
  // The node path is the rest of the line after the prefix.
  const std::string keyboardPath = keyboardNode->substr(std::string("node 1 keyboard ").size());

  Child assign = Start({cli, "assign", "2", "ctrl+f1"}, false);
  if (Finish(assign) != 0) return Fail("assign failed");

  // Non-blocking, so the read loop below drains every queued report and stops when none is left.
  const int bare = ::open(keyboardPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (bare < 0) return Fail("cannot open the keyboard node");
  // `--count` makes watch exit after the last press, so Finish can collect its status.
  Child watch = Start({cli, "watch", "--count", std::to_string(presses)}, false);
  if (!WaitForLine(watch, "kestrova-cli: watching")) return Fail("watch did not start");

  std::vector<double> watchMs, bareMs;
  for (int press = 0; press < presses; ++press) {
    const std::string command = "press 2\n";
    // The clock starts before the write, so both times include sending the command.
    const Clock::time_point start = Clock::now();
    if (::write(switchSim.in, command.data(), command.size()) != static_cast<ssize_t>(command.size())) {
      return Fail("the simulator took no command");
    }
    std::optional<Clock::time_point> bareDone, watchDone;
    const auto deadline = start + std::chrono::milliseconds(kStepTimeoutMs);
    while ((!bareDone || !watchDone) && Clock::now() < deadline) {
      pollfd fds[3] = {{bare, POLLIN, 0}, {watch.out, POLLIN, 0}, {switchSim.out, POLLIN, 0}};
      if (::poll(fds, 3, kStepTimeoutMs) <= 0) continue;
      if ((fds[2].revents & POLLIN) != 0) {
        // The simulator's account of each report: read so its pipe never fills.
        char chunk[4096];
        if (::read(switchSim.out, chunk, sizeof chunk) <= 0) return Fail("the simulator ended");
      }
      if ((fds[0].revents & POLLIN) != 0) {
        std::uint8_t report[64];
        // Key reports are read and skipped; only the first all-zero report of each press is timed.
        for (ssize_t got; (got = ::read(bare, report, sizeof report)) > 0;) {
          const bool allUp = static_cast<std::size_t>(got) == kKeyboardReportBytes &&
                             std::all_of(report, report + got, [](std::uint8_t byte) { return byte == 0; });
          if (allUp && !bareDone) bareDone = Clock::now();
        }
      }
      // POLLHUP is included so that watch exiting is seen as a read of 0 and fails the run.
      if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
        char chunk[256];
        const ssize_t got = ::read(watch.out, chunk, sizeof chunk);
        if (got <= 0) return Fail("watch ended early");
        watch.buffer.append(chunk, static_cast<std::size_t>(got));
        if (watch.buffer.find("ctrl+f1\n") != std::string::npos) {
          // Eight is the length of "ctrl+f1\n"; everything up to and including the matched line is
          // dropped.
          watch.buffer.erase(0, watch.buffer.find("ctrl+f1\n") + 8);
          watchDone = Clock::now();
        }
      }
    }
    if (!bareDone || !watchDone) return Fail("a press did not arrive");
    watchMs.push_back(std::chrono::duration<double, std::milli>(*watchDone - start).count());
    bareMs.push_back(std::chrono::duration<double, std::milli>(*bareDone - start).count());
  }
  ::close(bare);
  // Only watch's exit status decides the result; the simulator's is collected but not checked.
  const int watchStatus = Finish(watch);
  Finish(switchSim);

  std::printf("BENCH played/watch_line presses=%d median_ms=%.3f p99_ms=%.3f\n", presses, Percentile(watchMs, 0.5),
              Percentile(watchMs, 0.99));
  std::printf("BENCH played/bare_hidraw_read presses=%d median_ms=%.3f p99_ms=%.3f\n", presses, Percentile(bareMs, 0.5),
              Percentile(bareMs, 0.99));
  return watchStatus == 0 ? 0 : 1;
}
