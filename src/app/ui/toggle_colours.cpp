// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/toggle_colours.h"

#include "keys/modifiers.h"

namespace kestrova::ui {

ColourValue ToggledColour(ColourValue current) {
  // Any colour other than button face turns off, green included: 0x00FF00 becomes 0x8000000F, and
  // 0x8000000F becomes 0x00FF00.
  return current == kButtonFaceColour ? kToggleOnColour : kButtonFaceColour;
}

std::uint8_t ModifierMaskFromColours(const std::array<ColourValue, 8>& colours) {
  std::uint8_t mask = 0;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // Only exact pure green counts as on. Entry i's bit comes from kModifierToggles, and at()
    // throws if that table has fewer than eight entries.
    if (colours[i] == kToggleOnColour) mask = static_cast<std::uint8_t>(mask | keys::kModifierToggles.at(i).bit);
  }
  return mask;
}

}  // namespace kestrova::ui
