// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How Kestrova asks Windows for the raw input of keyboards and mice.

#include "hid/win/win32_api.h"

#include <array>

namespace kestrova::hid::win {

enum class RawInputReach {
  // Only while the target window is the foreground window: the window
  // program, which must not read what the user types into other programs.
  ForegroundWindow,
  // Whichever window has the focus (input sink): watch and verify, for as
  // long as they run.
  InputSink,
};

// The keyboard (page 1, usage 6) and mouse (page 1, usage 2) registrations
// for `target`, with notices of devices arriving and leaving. Raw input
// never takes keystrokes or clicks away from the focused program.
std::array<RAWINPUTDEVICE, 2> RegistrationsFor(RawInputReach reach, HWND target);

// The two registrations removed again; the system wants no window there.
std::array<RAWINPUTDEVICE, 2> Removals();

}  // namespace kestrova::hid::win
