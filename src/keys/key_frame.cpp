// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/key_frame.h"

#include "keys/modifiers.h"
#include "text/hex_byte.h"
#include "text/numeric_value.h"

namespace kestrova::keys {

// Switch 3 gives (3 - 1) x 4 = 8, slot 0x08; switch 65 gives 256, which wraps to slot 0x00; switch
// 0 gives -4, which becomes slot 0xFC. Only a non-finite product names no slot.
std::optional<std::uint8_t> SlotAddress(double switchNumber) { return LowByte((switchNumber - 1) * 4); }

std::optional<device::Frame> KeyFrame(double switchNumber, std::uint8_t modifierMask, std::uint8_t usage) {
  const auto slot = SlotAddress(switchNumber);
  if (!slot) return std::nullopt;
  // The four data bytes are the modifier mask, the usage and two zero bytes. Key and mouse frames
  // pass true as the last argument; the clear and settings frames pass false.
  return device::MakeFrame(device::kKeyCommand, *slot, {modifierMask, usage, 0x00, 0x00}, true);
}

// The slot is checked again so that a bad switch is named before the key is blamed.
std::string_view KeyFrameRefusal(double switchNumber) {
  if (!SlotAddress(switchNumber)) return kInvalidSwitchMessage;
  return kNoKeyCodeMessage;
}

// The second argument puts the modifier prefix before the caption. For example, mask 0x05 and "F1"
// give "Ctrl + Alt + F1".
LogText KeyAssignedLog(double switchNumber, std::uint8_t modifierMask, const std::string& caption) {
  return {"StatusLog",
          KESTROVA_TR_NOOP("StatusLog", "成功在开关 <%1> 中写入< %2 >"),
          {ShortestDecimal(switchNumber), ModifierLogText(modifierMask) + caption}};
}

}  // namespace kestrova::keys
