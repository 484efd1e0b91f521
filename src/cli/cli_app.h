// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>

#include "hid/hid_port.h"
#include "hid/press_source.h"

namespace kestrova::cli {

// What a run of the program reaches outside itself, so tests can stand in.
struct CliEnvironment {
  hid::HidPort& port;
  std::function<void(int milliseconds)> pause;
  std::ostream& out;
  std::ostream& err;
  // Makes what reads the presses the switch plays, for one run of watch or
  // verify; empty (or making null) where the build cannot read them.
  std::function<std::unique_ptr<hid::PressSource>()> pressSource;
  // Called before a command waits on the switch, so Ctrl+C ends the wait
  // and the command cleanly instead of the process; may be left empty.
  // `interrupt` ends the wait from the thread Ctrl+C is handled on, where
  // Ctrl+C does not end it by itself; once the wait is over, it is called
  // again with an empty one.
  std::function<void(std::function<void()> interrupt)> catchInterrupts;
  // The wall clock for the times printed; empty: the system clock.
  std::function<std::chrono::system_clock::time_point()> now;
};

// Runs the command line (argv[0] the program's name) and returns the exit
// status: 0 done, 1 a write failed, 2 usage or bad input (nothing opened or
// written), 3 no device, 4 device present but access denied.
int RunCli(int argc, const char* const* argv, const CliEnvironment& environment);

}  // namespace kestrova::cli
