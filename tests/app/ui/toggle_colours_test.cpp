// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/toggle_colours.h"

#include <gtest/gtest.h>

namespace kestrova::ui {
namespace {

// Eight toggles all at the button-face colour, which counts as all off.
std::array<ColourValue, 8> AllOff() {
  std::array<ColourValue, 8> colours{};
  colours.fill(kButtonFaceColour);
  return colours;
}

// Toggle i sets bit 1 << i: index 4 gives 0x10, adding index 3 gives 0x18, all eight give 0xFF.
TEST(ModifierMask, OnlyExactGreenCountsAsOn) {
  auto colours = AllOff();
  EXPECT_EQ(ModifierMaskFromColours(colours), 0x00);
  colours[4] = kToggleOnColour;  // right Ctrl
  EXPECT_EQ(ModifierMaskFromColours(colours), 0x10);
  colours[3] = kToggleOnColour;  // left Win
  EXPECT_EQ(ModifierMaskFromColours(colours), 0x18);
  // Only a colour equal to kToggleOnColour counts, so these near-greens leave the mask at 0x18.
  colours[0] = 0x008000;  // a darker green is not on
  colours[1] = 0x00FF01;
  EXPECT_EQ(ModifierMaskFromColours(colours), 0x18);
  colours.fill(kToggleOnColour);
  EXPECT_EQ(ModifierMaskFromColours(colours), 0xFF);
}

// Only the button face turns on. Any other colour, blue included, turns to the face rather than to
// on, and two toggles from the face return to it.
TEST(ToggledColour, TurnsButtonFaceOnAndAnythingElseOff) {
  EXPECT_EQ(ToggledColour(kButtonFaceColour), kToggleOnColour);
  EXPECT_EQ(ToggledColour(kToggleOnColour), kButtonFaceColour);
  EXPECT_EQ(ToggledColour(0x0000FF), kButtonFaceColour);
  EXPECT_EQ(ToggledColour(ToggledColour(kButtonFaceColour)), kButtonFaceColour);
}

}  // namespace
}  // namespace kestrova::ui
