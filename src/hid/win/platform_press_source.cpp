// SPDX-License-Identifier: GPL-3.0-or-later
// Windows keeps keyboards and mice to itself: the switch's are read through
// Raw Input.
#include "hid/platform_press_source.h"

#include "hid/win/raw_input_press_source.h"
#include "hid/win/system_raw_input.h"

namespace kestrova::hid {

std::unique_ptr<PressSource> MakePlatformPressSource() {
  return std::make_unique<win::RawInputPressSource>(std::make_unique<win::SystemRawInput>());
}

std::unique_ptr<win::RawInputSystem> MakePlatformWindowRawInput(std::uintptr_t window) {
  return std::make_unique<win::SystemRawInput>(reinterpret_cast<HWND>(window));
}

}  // namespace kestrova::hid
