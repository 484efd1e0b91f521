// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova::keys {

// Back colours in the toolkit's encoding (0x00BBGGRR, high bit = system colour).
using ColourValue = std::uint32_t;
constexpr ColourValue kToggleOnColour = 0x00FF00;      // pure green: the only colour that means on
constexpr ColourValue kButtonFaceColour = 0x8000000F;  // the system colour button face: off

struct ModifierToggle {
  std::string_view caption;
  bool rightHand;
  std::uint8_t bit;  // in the modifier byte of a boot keyboard report
};

// In the order the frame builder reads them: left Ctrl, Shift, Alt, Win, then right.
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

// A click turns a button-face toggle on and any other colour off.
ColourValue ToggledColour(ColourValue current);

// The modifier byte from the toggles' back colours, in kModifierToggles order.
std::uint8_t ModifierMaskFromColours(const std::array<ColourValue, 8>& colours);

// "Ctrl + Alt + " ...: the modifiers of a mask as the status log names them,
// Alt before Shift on each side.
std::string ModifierLogText(std::uint8_t mask);

}  // namespace kestrova::keys
