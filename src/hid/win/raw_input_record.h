// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading what a WM_INPUT message carries, and a raw input device's name.

#include "hid/win/win32_api.h"

#include <optional>
#include <string>

namespace kestrova::hid::win {

// The header alone: which device and what kind of input, before anything
// the device sent is read.
std::optional<RAWINPUTHEADER> ReadRawInputHeader(HRAWINPUT input);

// The whole record of a keyboard or mouse event. None for records of
// another kind, which do not fit, and when the system does not answer.
std::optional<RAWINPUT> ReadRawInputRecord(HRAWINPUT input);

// The device's name (its interface path), or none when the system cannot
// tell it (the device has gone).
std::optional<std::string> ReadRawInputDeviceName(HANDLE device);

}  // namespace kestrova::hid::win
