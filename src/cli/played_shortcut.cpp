// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/played_shortcut.h"

#include <array>
#include <string_view>

#include "cli/key_names.h"
#include "keys/mouse_buttons.h"

namespace kestrova::cli {
namespace {

// The mouse buttons as shortcuts name them, in the order of keys::kMouseButtons.
constexpr std::array<std::string_view, 3> kMouseNames = {"mouse:left", "mouse:middle", "mouse:right"};

// Always two lowercase hex digits: usage 0x5 gives "usage:0x05" and 0x68 gives "usage:0x68".
std::string UsageText(std::uint8_t usage) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return std::string("usage:0x") + kDigits[usage >> 4] + kDigits[usage & 0xF];
}

// Uses the first name in the key-name table listing this usage; otherwise falls back to the
// usage:0xNN form, which ParseShortcut also accepts.
std::string KeyText(std::uint8_t usage) {
  for (const NamedKey& key : KeyNames()) {
    if (key.usage == usage) return key.name;
  }
  return UsageText(usage);
}

// at() throws std::out_of_range for an index past the mouse button table.
std::uint8_t ButtonBit(std::size_t index) { return keys::kMouseButtons.at(index).bit; }

}  // namespace

// The order is fixed: modifiers in the table's order, then keys in the order the press holds them,
// then buttons left, middle, right. The same press therefore always gives the same text.
std::string PlayedShortcutText(const hid::Press& press) {
  std::string text;
  const auto add = [&text](std::string_view part) {
    if (!text.empty()) text += '+';
    text += part;
  };
  for (const NamedModifier& modifier : ModifierNames()) {
    if ((press.modifiers & modifier.bit) != 0) add(modifier.name);
  }
  for (const std::uint8_t key : press.keys) add(KeyText(key));
  for (std::size_t i = 0; i < kMouseNames.size(); ++i) {
    if ((press.buttons & ButtonBit(i)) != 0) add(kMouseNames[i]);
  }
  return text;
}

// A mouse shortcut matches only a press with no modifiers, no keys and exactly that one button
// bit; a second button held with it makes the press differ.
bool PressPlays(const hid::Press& press, const Shortcut& shortcut) {
  if (const auto* mouse = std::get_if<MouseShortcut>(&shortcut)) {
    return press.modifiers == 0 && press.keys.empty() && press.buttons == ButtonBit(mouse->button);
  }
  // Only KeyShortcut can be left here, since the mouse case has already returned.
  const auto& key = std::get<KeyShortcut>(shortcut);
  // A key record with no key (usage 0) plays its modifiers alone.
  const std::vector<std::uint8_t> keys = key.usage == 0 ? std::vector<std::uint8_t>{} : std::vector{key.usage};
  // Keys compare as whole vectors, so an extra key held, or any button, makes the press differ.
  return press.buttons == 0 && press.modifiers == key.modifiers && press.keys == keys;
}

}  // namespace kestrova::cli
