// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "hid/input_report_port.h"

namespace kestrova::hid {

// What the switch plays, as this operating system lets it be read; null
// where the build has no way yet.
std::unique_ptr<InputReportPort> MakePlatformInputPort();

}  // namespace kestrova::hid
