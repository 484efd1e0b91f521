// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keyboards and mice the system lists for raw input, and which of them
// are the switch's interfaces.

#include "hid/win/win32_api.h"

#include <string>
#include <vector>

#include "hid/wanted_id.h"

namespace kestrova::hid::win {

struct RawInputDevice {
  HANDLE handle = nullptr;
  DWORD type = 0;  // RIM_TYPEKEYBOARD or RIM_TYPEMOUSE
  std::string name;
};

// Every keyboard and mouse listed now whose name could be read.
std::vector<RawInputDevice> ListRawInputKeyboardsAndMice();

// Those of them whose names carry the wanted IDs: the switch's keyboard and
// mouse interfaces, when it is plugged in. Empty tells watch and verify that
// there is no switch to read.
std::vector<RawInputDevice> ListSwitchInputDevices(const WantedIds& wanted);

}  // namespace kestrova::hid::win
