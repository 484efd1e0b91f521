// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace kestrova::cli::win {

// While `interrupt` is set, Ctrl+C and Ctrl+Break in the console call it
// (on a thread the system starts for them) instead of ending the process;
// an empty one gives them back to the system. Once this returns, the one
// set before is no longer called, nor running.
void CatchConsoleInterrupts(std::function<void()> interrupt);

}  // namespace kestrova::cli::win
