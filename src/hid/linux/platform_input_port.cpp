// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/platform_input_port.h"

#include "hid/linux/hidraw_input_port.h"

namespace kestrova::hid {

// Reads the switch through hidraw, at the default sysfs and /dev locations.
std::unique_ptr<InputReportPort> MakePlatformInputPort() { return std::make_unique<HidrawInputPort>(); }

}  // namespace kestrova::hid
