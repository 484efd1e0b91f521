// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "device/frame.h"
#include "text/log_text.h"

namespace kestrova::keys {

// The status lines take the switch number for %1; each is a text of its
// own, so each can be translated whole.
struct MouseButton {
  std::uint8_t bit;            // button bit of a boot mouse report
  const char* storedSource;    // the button was written
  const char* unstoredSource;  // it was not
  const char* playedSource;    // the switch played it
};

// Left, middle, right.
constexpr std::array<MouseButton, 3> kMouseButtons = {{
    {1, KESTROVA_TR_NOOP("StatusLog", "成功在开关 < %1 > 写入鼠标 < 左键单击 > "),
     KESTROVA_TR_NOOP("StatusLog", "写入失败，开关 < %1 > 的鼠标 < 左键单击 > 未能保存，请重新插拔设备后再试。"),
     KESTROVA_TR_NOOP("StatusLog", "开关输出鼠标 < 左键单击 >")},
    {4, KESTROVA_TR_NOOP("StatusLog", "成功在开关 < %1 > 写入鼠标 < 中键单击 > "),
     KESTROVA_TR_NOOP("StatusLog", "写入失败，开关 < %1 > 的鼠标 < 中键单击 > 未能保存，请重新插拔设备后再试。"),
     KESTROVA_TR_NOOP("StatusLog", "开关输出鼠标 < 中键单击 >")},
    {2, KESTROVA_TR_NOOP("StatusLog", "成功在开关 < %1 > 写入鼠标 < 右键单击 > "),
     KESTROVA_TR_NOOP("StatusLog", "写入失败，开关 < %1 > 的鼠标 < 右键单击 > 未能保存，请重新插拔设备后再试。"),
     KESTROVA_TR_NOOP("StatusLog", "开关输出鼠标 < 右键单击 >")},
}};

// AA 02 <slot> FE <button> 00 00, shown as "aa 02 ..."; nullopt when the
// switch number names no slot.
std::optional<device::Frame> MouseFrame(double switchNumber, std::uint8_t buttonBit);

// "成功在开关 < n > 写入鼠标 < 左键单击 > ", or its failure line.
LogText MouseAssignedLog(double switchNumber, const MouseButton& button, bool written);

}  // namespace kestrova::keys
