// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "cli/cli_app.h"
#include "cli/device_session.h"

namespace kestrova::cli {

struct WatchOptions {
  bool json = false;
  std::optional<unsigned> count;         // end after this many presses
  std::optional<double> timeoutSeconds;  // end after this long
};

// `watch`: one line per press the switch plays, the shortcut as `assign`
// takes it, or with --json one object per line: {"time", "shortcut",
// "reports": [{"interface", "bytes"}]}. Ends after --count presses, after
// --timeout, or at Ctrl+C, each with status 0; 3 when the switch is not
// there or is unplugged, 4 when it may not be read.
int WatchCommand(const WatchOptions& options, const DeviceChoice& device, const CliEnvironment& env);

}  // namespace kestrova::cli
