// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli: the foot switch's commands from a terminal or a script.
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

#include "cli/cli_app.h"
#include "hid/platform_input_port.h"
#include "hid/platform_port.h"

#ifndef _WIN32
#include <signal.h>

namespace {

// Does nothing: its only work is to end the port's wait, which lets these
// signals in only while it waits.
void EndTheWait(int /*signal*/) {}

// Ctrl+C and SIGTERM then end a wait on the switch instead of the process,
// and are held back at any other moment, so none is lost between two waits.
void CatchInterrupts() {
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

}  // namespace
#endif

int main(int argc, char** argv) {
  const auto port = kestrova::hid::MakePlatformPort();
  const auto inputs = kestrova::hid::MakePlatformInputPort();
#ifndef _WIN32
  const std::function<void()> catchInterrupts = CatchInterrupts;
#else
  const std::function<void()> catchInterrupts;
#endif
  const kestrova::cli::CliEnvironment environment{
      *port,
      [](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); },
      std::cout,
      std::cerr,
      inputs.get(),
      catchInterrupts,
      {}};
  return kestrova::cli::RunCli(argc, argv, environment);
}
