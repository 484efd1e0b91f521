// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli: the foot switch's commands from a terminal or a script.
#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_app.h"
#include "hid/platform_port.h"
#include "hid/platform_press_source.h"

#ifdef _WIN32
#include "cli/win/console_interrupt.h"
#include "cli/win/windows_text.h"
#else
#include <signal.h>
#endif

namespace {

#ifndef _WIN32
// Does nothing: its only work is to end the port's wait, which lets these
// signals in only while it waits.
void EndTheWait(int /*signal*/) {}

// Ctrl+C and SIGTERM then end a wait on the switch instead of the process,
// and are held back at any other moment, so none is lost between two waits.
// The port's wait lets them in itself: no call is needed to end it.
void CatchInterrupts(const std::function<void()>& /*interrupt*/) {
  struct sigaction action {};
  action.sa_handler = EndTheWait;
  sigemptyset(&action.sa_mask);
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : {SIGINT, SIGTERM}) {
    sigaction(signal, &action, nullptr);
    sigaddset(&held, signal);
  }
  pthread_sigmask(SIG_BLOCK, &held, nullptr);
}
#endif

int RunWithText(int argc, const char* const* argv) {
  const auto port = kestrova::hid::MakePlatformPort();
#ifndef _WIN32
  const std::function<void(std::function<void()>)> catchInterrupts = CatchInterrupts;
#else
  const std::function<void(std::function<void()>)> catchInterrupts = kestrova::cli::win::CatchConsoleInterrupts;
#endif
  const kestrova::cli::CliEnvironment environment{
      *port,
      [](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); },
      std::cout,
      std::cerr,
      kestrova::hid::MakePlatformPressSource,
      catchInterrupts,
      {}};
  return kestrova::cli::RunCli(argc, argv, environment);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Text in and out is UTF-8 inside the program, whatever the code page.
  const std::vector<std::string> arguments = kestrova::cli::win::CommandLineArguments();
  std::vector<const char*> utf8Argv;
  for (const std::string& argument : arguments) utf8Argv.push_back(argument.c_str());
  const kestrova::cli::win::ConsoleText out(std::cout, kestrova::cli::win::StandardStream::Output);
  const kestrova::cli::win::ConsoleText err(std::cerr, kestrova::cli::win::StandardStream::Error);
  if (!utf8Argv.empty()) return RunWithText(static_cast<int>(utf8Argv.size()), utf8Argv.data());
#endif
  return RunWithText(argc, argv);
}
