// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/modifiers.h"

namespace kestrova::keys {
namespace {

struct ModifierName {
  std::uint8_t bit;
  std::string_view text;
};

// The order follows the log, not the bits: on each hand it is Ctrl, Alt, Shift, Win. So 0x04 comes
// before 0x02, and 0x40 before 0x20.
constexpr std::array<ModifierName, 8> kLogOrder = {{
    {0x01, "Ctrl + "},
    {0x04, "Alt + "},
    {0x02, "Shift + "},
    {0x08, "Win + "},
    {0x10, "Ctrl_R + "},
    {0x40, "Alt_R + "},
    {0x20, "Shift_R + "},
    {0x80, "Win_R + "},
}};

}  // namespace

// Mask 0x06 yields "Alt + Shift + ", and mask 0 yields an empty string.
std::string ModifierLogText(std::uint8_t mask) {
  std::string text;
  for (const ModifierName& name : kLogOrder) {
    if ((mask & name.bit) != 0) text += name.text;
  }
  return text;
}

}  // namespace kestrova::keys
