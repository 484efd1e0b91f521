// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "hid/hid_port.h"

namespace kestrova::ui {

// The window program on a running application: reads the options, puts the
// language in place, shows the window over the port that makePort gives and
// runs until the window closes or a termination signal comes. Returns the
// exit code. The HID port is the only thing a caller chooses.
int RunProgram(const std::function<std::unique_ptr<hid::HidPort>()>& makePort);

}  // namespace kestrova::ui
