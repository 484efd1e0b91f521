// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/platform_press_source.h"

#include "hid/linux/hidraw_input_port.h"
#include "hid/report_press_source.h"

namespace kestrova::hid {

std::unique_ptr<PressSource> MakePlatformPressSource() {
  // Presses are built from the switch's own reports, read through hidraw nodes.
  return std::make_unique<ReportPressSource>(std::make_unique<HidrawInputPort>());
}

// Linux reads reports rather than window Raw Input, so the window handle is ignored and the result
// is always null.
std::unique_ptr<win::RawInputSystem> MakePlatformWindowRawInput(std::uintptr_t /*window*/) { return nullptr; }

}  // namespace kestrova::hid
