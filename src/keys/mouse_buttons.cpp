// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/mouse_buttons.h"

#include "keys/key_frame.h"
#include "text/numeric_value.h"

namespace kestrova::keys {

std::optional<device::Frame> MouseFrame(double switchNumber, std::uint8_t buttonBit) {
  const auto slot = SlotAddress(switchNumber);
  if (!slot) return std::nullopt;
  // This uses the same slot as a key frame for that switch. FE takes the modifier position and the
  // button bit takes the usage position. For example, switch 2 with the middle button gives 04 FE
  // 04 00 00 after the command.
  return device::MakeFrame(device::kMouseCommand, *slot, {0xFE, buttonBit, 0x00, 0x00}, true);
}

// The written flag picks the button's stored or unstored line. Only %1, the switch number, is
// filled in.
LogText MouseAssignedLog(double switchNumber, const MouseButton& button, bool written) {
  return {"StatusLog", written ? button.storedSource : button.unstoredSource, {ShortestDecimal(switchNumber)}};
}

}  // namespace kestrova::keys
