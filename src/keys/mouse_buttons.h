// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "text/log_text.h"

namespace kestrova::keys {

struct MouseButton {
  std::string_view control;
  std::string_view caption;
  double code;            // button bit of a boot mouse report
  const char* logSource;  // the status line, %1 standing for the switch number
};

constexpr std::array<MouseButton, 3> kMouseButtons = {{
    {"Command_L_btn", "左键", 1, KESTROVA_TR_NOOP("StatusLog", "成功在开关 < %1 > 写入鼠标 < 左键单击 > ")},
    {"Command_M_btn", "中键", 4, KESTROVA_TR_NOOP("StatusLog", "成功在开关 < %1 > 写入鼠标 < 中键单击 > ")},
    {"Command_R_btn", "右键", 2, KESTROVA_TR_NOOP("StatusLog", "成功在开关 < %1 > 写入鼠标 < 右键单击 > ")},
}};

// "aa 02 <slot> FE <button> 00 00"; nullopt when the switch number has no
// integer value.
std::optional<std::string> MouseFrameText(double switchNumber, double buttonCode);

// "成功在开关 < n > 写入鼠标 < 左键单击 > " and so on.
LogText MouseAssignedLog(double switchNumber, const MouseButton& button);
std::string MouseAssignedMessage(double switchNumber, const MouseButton& button);

}  // namespace kestrova::keys
