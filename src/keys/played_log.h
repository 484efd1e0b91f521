// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "text/log_text.h"

namespace kestrova::keys {

// The status-log lines for one press that the switch played: for keys
// "开关输出< Ctrl + F1 >", the modifiers and keys written as the line of a
// key assignment writes them (a key the on-screen keyboard lacks by its
// usage, 0x68); for each mouse button "开关输出鼠标 < 中键单击 >", worded
// as the mouse assignment's line. Keys come before buttons; a press with
// nothing down gives no line.
std::vector<LogText> PlayedLog(std::uint8_t modifiers, std::span<const std::uint8_t> keyUsages,
                               std::uint8_t mouseButtons);

}  // namespace kestrova::keys
