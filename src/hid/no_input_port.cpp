// SPDX-License-Identifier: GPL-3.0-or-later
// For a system whose backend cannot read what the switch plays yet.
#include "hid/platform_input_port.h"

namespace kestrova::hid {

std::unique_ptr<InputReportPort> MakePlatformInputPort() { return nullptr; }

}  // namespace kestrova::hid
