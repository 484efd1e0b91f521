// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "hid/press_source.h"
#include "hid/win/raw_input_system.h"

namespace kestrova::hid {

// What the switch plays, as this operating system lets a program read it,
// for one run of watch or verify; null where the build has no way.
std::unique_ptr<PressSource> MakePlatformPressSource();

// Raw Input for the window whose native handle is `window`: registered on
// it without an input sink, so read only while it is the foreground
// window. Null where the system reads the switch's reports instead.
std::unique_ptr<win::RawInputSystem> MakePlatformWindowRawInput(std::uintptr_t window);

}  // namespace kestrova::hid
