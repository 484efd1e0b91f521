// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <ostream>

#include "hid/hid_port.h"
#include "hid/input_report_port.h"

namespace kestrova::cli {

// What a run of the program reaches outside itself, so tests can stand in.
struct CliEnvironment {
  hid::HidPort& port;
  std::function<void(int milliseconds)> pause;
  std::ostream& out;
  std::ostream& err;
  // What the switch plays; null where the build cannot read it.
  hid::InputReportPort* inputs = nullptr;
  // Called before a command waits on the switch, so Ctrl+C ends the wait
  // and the command cleanly instead of the process; may be left empty.
  std::function<void()> catchInterrupts;
  // The wall clock for the times printed; empty: the system clock.
  std::function<std::chrono::system_clock::time_point()> now;
};

// Runs the command line (argv[0] the program's name) and returns the exit
// status: 0 done, 1 a write failed, 2 usage or bad input (nothing opened or
// written), 3 no device, 4 device present but access denied.
int RunCli(int argc, const char* const* argv, const CliEnvironment& environment);

}  // namespace kestrova::cli
