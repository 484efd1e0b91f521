// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/raw_mouse_buttons.h"

#include <array>

namespace kestrova::hid::win {
namespace {

struct ButtonFlags {
  std::uint8_t bit;
  std::uint16_t down;
  std::uint16_t up;
};

constexpr std::array<ButtonFlags, 3> kButtons{{
    {0x01, kLeftButtonDown, kLeftButtonUp},
    {0x02, kRightButtonDown, kRightButtonUp},
    {0x04, kMiddleButtonDown, kMiddleButtonUp},
}};

}  // namespace

std::vector<std::uint8_t> ButtonsAfter(std::uint8_t held, std::uint16_t buttonFlags) {
  // First each button's change away from how it was held, then the change
  // back for a button that has both bits.
  std::uint8_t first = held;
  std::uint8_t bothBits = 0;
  for (const ButtonFlags& button : kButtons) {
    const bool wasHeld = (held & button.bit) != 0;
    const bool down = (buttonFlags & button.down) != 0;
    const bool up = (buttonFlags & button.up) != 0;
    if (wasHeld && up) first &= static_cast<std::uint8_t>(~button.bit);
    if (!wasHeld && down) first |= button.bit;
    if (down && up) bothBits |= button.bit;
  }
  const auto second = static_cast<std::uint8_t>(first ^ bothBits);
  std::vector<std::uint8_t> states;
  if (first != held) states.push_back(first);
  if (second != first) states.push_back(second);
  return states;
}

}  // namespace kestrova::hid::win
