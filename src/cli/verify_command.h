// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "cli/cli_app.h"
#include "cli/device_session.h"

namespace kestrova::cli {

// `verify PROFILE`: for each switch that the profile assigns, asks the user
// to press it, watches, and prints the switch, what the profile says, what
// the switch played and whether they match. 0 when all match, 1 when any
// differs or nothing came within the timeout (per switch), 3 or 4 as watch.
int VerifyCommand(const std::string& profileFile, double timeoutSeconds, const DeviceChoice& device,
                  const CliEnvironment& env);

}  // namespace kestrova::cli
