// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace kestrova::ui {

// Back colours in the toolkit's encoding (0x00BBGGRR, high bit = system colour).
using ColourValue = std::uint32_t;
constexpr ColourValue kToggleOnColour = 0x00FF00;      // pure green: the only colour that means on
constexpr ColourValue kButtonFaceColour = 0x8000000F;  // the system colour button face: off

// A click turns a button-face toggle on and any other colour off.
ColourValue ToggledColour(ColourValue current);

// The modifier byte from the eight toggles' back colours, in the order of
// keys::kModifierToggles.
std::uint8_t ModifierMaskFromColours(const std::array<ColourValue, 8>& colours);

}  // namespace kestrova::ui
