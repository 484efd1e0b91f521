// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "hid/hid_port.h"
#include "hid/input_report_port.h"
#include "hid/win/raw_input_system.h"

namespace kestrova::ui {

// The window program on a running application: reads the options, puts the
// language in place, shows the window over the port that makePort gives and
// runs until the window closes or a termination signal comes. Returns the
// exit code. The caller chooses the HID port and, where the played presses
// are to be logged, the port they are read from, or else how Raw Input is
// read on the window.
int RunProgram(const std::function<std::unique_ptr<hid::HidPort>()>& makePort,
               const std::function<std::unique_ptr<hid::InputReportPort>()>& makeInputs = {},
               std::function<std::unique_ptr<hid::win::RawInputSystem>(std::uintptr_t window)> windowRawInput = {});

}  // namespace kestrova::ui
