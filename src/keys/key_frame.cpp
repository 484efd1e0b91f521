// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/key_frame.h"

#include "keys/modifiers.h"
#include "text/hex_byte.h"
#include "text/numeric_value.h"

namespace kestrova::keys {

std::optional<std::string> SlotAddressByte(double switchNumber) { return HexByte((switchNumber - 1) * 4); }

std::optional<std::string> KeyFrameText(double switchNumber, std::uint8_t modifierMask, const KeyCodeValue& keyCode) {
  const auto slot = SlotAddressByte(switchNumber);
  const auto key = std::visit([](const auto& code) { return HexByte(code); }, keyCode);
  if (!slot || !key) return std::nullopt;
  return "aa 01 " + *slot + " " + HexDigits(modifierMask) + " " + *key + " 00 00";
}

std::string_view KeyFrameRefusal(double switchNumber) {
  if (!SlotAddressByte(switchNumber)) return kInvalidSwitchMessage;
  return kNoKeyCodeMessage;
}

LogText KeyAssignedLog(double switchNumber, std::uint8_t modifierMask, const std::string& caption) {
  return {"StatusLog",
          KESTROVA_TR_NOOP("StatusLog", "成功在开关 <%1> 中写入< %2 >"),
          {ShortestDecimal(switchNumber), ModifierLogText(modifierMask) + caption}};
}

std::string KeyAssignedMessage(double switchNumber, std::uint8_t modifierMask, const std::string& caption) {
  return Render(KeyAssignedLog(switchNumber, modifierMask, caption));
}

}  // namespace kestrova::keys
