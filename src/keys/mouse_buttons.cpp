// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/mouse_buttons.h"

#include "keys/key_frame.h"
#include "text/hex_byte.h"
#include "text/numeric_value.h"

namespace kestrova::keys {

std::optional<std::string> MouseFrameText(double switchNumber, double buttonCode) {
  const auto slot = SlotAddressByte(switchNumber);
  const auto button = HexByte(buttonCode);
  if (!slot || !button) return std::nullopt;
  return "aa 02 " + *slot + " FE " + *button + " 00 00";
}

LogText MouseAssignedLog(double switchNumber, const MouseButton& button) {
  return {"StatusLog", button.logSource, {ShortestDecimal(switchNumber)}};
}

std::string MouseAssignedMessage(double switchNumber, const MouseButton& button) {
  return Render(MouseAssignedLog(switchNumber, button));
}

}  // namespace kestrova::keys
