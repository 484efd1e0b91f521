// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kestrova::e2e {

// The three reports of switch "2", left Ctrl and F1 with no delay and long
// press not ticked: the key frame, the key-delay frame, the long-press frame.
inline const std::vector<std::string> kCtrlF1OnSwitch2Reports = {
    "00 AA 01 04 01 3A 00 00 00",
    "00 AA 01 7C 79 01 00 00 00",
    "00 AA 01 78 79 01 00 00 00",
};

}  // namespace kestrova::e2e
