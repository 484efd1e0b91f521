// SPDX-License-Identifier: GPL-3.0-or-later
#include "x_desktop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <sstream>
#include <thread>

// Declared so that posix_spawnp can pass this process's whole environment to the child, DISPLAY
// included.
extern char** environ;

namespace kestrova::e2e::x_desktop {
namespace {

using Clock = std::chrono::steady_clock;

// Finds the first line that begins with name followed by '=' and parses the rest as an integer, so
// "X=120" gives 120 for name "X", and "WIDTH=640" never matches "W". Returns nullopt when no line
// has that prefix.
std::optional<int> ShellValue(const std::string& shellOutput, const std::string& name) {
  std::istringstream lines(shellOutput);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(name + "=", 0) == 0) return std::stoi(line.substr(name.size() + 1));
  }
  return std::nullopt;
}

}  // namespace

// The child's standard output goes to a pipe while its standard error stays inherited. The whole
// output is read before waiting, so a child that writes more than the pipe holds cannot block on a
// full pipe.
std::optional<std::string> Run(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, the pipe's write end becomes stdout and its read end is closed, so only the
  // parent reads.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // posix_spawnp takes non-const char* arguments, so a mutable copy of the words backs the pointer
  // array, which ends with a null.
  std::vector<std::string> words = argv;
  std::vector<char*> args;
  args.reserve(words.size() + 1);
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  // The parent's write end is already closed, so the read sees end of file once the child closes
  // its stdout. If the parent kept that end open, the loop would never end. Nothing is read when
  // the spawn failed.
  for (ssize_t got; spawned == 0 && (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Both a non-zero exit and death by a signal yield nullopt, and the output is thrown away in
  // either case.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

// Polls every 250 ms and always makes at least one attempt, even with a zero timeout. The ^…$
// anchors demand the whole title, and only the first window id printed is measured.
std::optional<QRect> WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  do {
    if (const auto ids = Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"})) {
      std::istringstream words(*ids);
      std::string id;
      if (words >> id) {
        if (const auto shell = Run({"xdotool", "getwindowgeometry", "--shell", id})) {
          const auto x = ShellValue(*shell, "X"), y = ShellValue(*shell, "Y");
          const auto width = ShellValue(*shell, "WIDTH"), height = ShellValue(*shell, "HEIGHT");
          if (x && y && width && height) return QRect(*x, *y, *width, *height);
        }
      }
    }
    // The sleep also follows the last failed attempt, so the call can return up to about one poll
    // interval after the deadline.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  } while (Clock::now() < deadline);
  return std::nullopt;
}

// No --sync: it waits for the pointer to move, forever when it is there already.
void Click(QPoint screen) {
  // Moving, a 0.3 s pause and the left click run as one xdotool command chain.
  Run({"xdotool", "mousemove", std::to_string(screen.x()), std::to_string(screen.y()), "sleep", "0.3", "click", "1"});
}

// 50 ms between key events.
void Key(const std::string& keys) { Run({"xdotool", "key", "--delay", "50", keys}); }

void Type(const std::string& text) { Run({"xdotool", "type", "--delay", "50", text}); }

// Screen origin, the top-left corner.
void ParkPointer() { Run({"xdotool", "mousemove", "0", "0", "sleep", "0.3"}); }

// Window id 0 grabs from the whole screen at the given rectangle. The result is converted to RGB32
// so pixel comparisons always see one format.
QImage Grab(const QRect& screen) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, screen.x(), screen.y(), screen.width(), screen.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace kestrova::e2e::x_desktop
