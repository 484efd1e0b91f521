// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/modifiers.h"

#include <gtest/gtest.h>

namespace kestrova::keys {
namespace {

// Every named modifier ends in " + " so a caption can follow directly, and an empty mask gives
// empty text. The names always come in the order Ctrl, Alt, Shift, Win and then the right-hand
// four; for example, 0x06 prints Alt before Shift.
TEST(ModifierLogText, NamesAltBeforeShiftOnBothSides) {
  struct Case {
    std::uint8_t mask;
    const char* text;
  };
  const Case cases[] = {
      {0x00, ""},
      {0x01, "Ctrl + "},
      {0x06, "Alt + Shift + "},
      {0x11, "Ctrl + Ctrl_R + "},
      {0x60, "Alt_R + Shift_R + "},
      {0xFF, "Ctrl + Alt + Shift + Win + Ctrl_R + Alt_R + Shift_R + Win_R + "},
  };
  for (const Case& c : cases) EXPECT_EQ(ModifierLogText(c.mask), c.text) << int{c.mask};
}

}  // namespace
}  // namespace kestrova::keys
