// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/device_session.h"

namespace kestrova::cli {

// What to tell a user who may not open the switch, and how to mend it.
std::string AccessDeniedMessage(const DeviceChoice& device);

}  // namespace kestrova::cli
