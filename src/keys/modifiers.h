// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova::keys {

struct ModifierToggle {
  std::string_view caption;
  bool rightHand;
  std::uint8_t bit;  // in the modifier byte of a boot keyboard report
};

// The modifiers of the modifier byte: left Ctrl, Shift, Alt, Win, then right.
constexpr std::array<ModifierToggle, 8> kModifierToggles = {{
    {"Ctrl", false, 0x01},
    {"Shift", false, 0x02},
    {"Alt", false, 0x04},
    {"Win", false, 0x08},
    {"Ctrl", true, 0x10},
    {"Shift", true, 0x20},
    {"Alt", true, 0x40},
    {"Win", true, 0x80},
}};

// "Ctrl + Alt + " ...: the modifiers of a mask as the status log names them,
// Alt before Shift on each side.
std::string ModifierLogText(std::uint8_t mask);

}  // namespace kestrova::keys
