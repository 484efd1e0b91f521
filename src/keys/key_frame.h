// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "device/frame.h"
#include "text/log_text.h"

namespace kestrova::keys {

constexpr std::string_view kNotConnectedMessage = KESTROVA_TR_NOOP("StatusLog", "写入失败，请先连接。");
// A switch number too large to have an integer value (a very long digit
// string typed into the selector) names no slot.
constexpr std::string_view kInvalidSwitchMessage = KESTROVA_TR_NOOP("StatusLog", "写入失败，开关选择无效。");
// Only the spare key has no code, and it is never shown.
constexpr std::string_view kNoKeyCodeMessage = KESTROVA_TR_NOOP("StatusLog", "写入失败，该按键没有键值。");

// The slot address of a switch number: (n - 1) x 4, rounded half to even,
// low 8 bits. nullopt when the number is too large to have an integer value.
std::optional<std::uint8_t> SlotAddress(double switchNumber);

// AA 01 <slot> <mods> <usage> 00 00, shown as "aa 01 ...". nullopt when the
// switch number names no slot.
std::optional<device::Frame> KeyFrame(double switchNumber, std::uint8_t modifierMask, std::uint8_t usage);

// Why no key frame could be built for a switch number and a key, as the
// status log says it: the switch when it names no slot, else the key.
std::string_view KeyFrameRefusal(double switchNumber);

// "成功在开关 <n> 中写入< mods caption >"
LogText KeyAssignedLog(double switchNumber, std::uint8_t modifierMask, const std::string& caption);

}  // namespace kestrova::keys
