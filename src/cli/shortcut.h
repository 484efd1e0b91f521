// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

namespace kestrova::cli {

struct KeyShortcut {
  std::uint8_t modifiers = 0;  // the modifier byte of a boot keyboard report
  std::uint8_t usage = 0;      // keyboard page
  friend bool operator==(const KeyShortcut&, const KeyShortcut&) = default;
};

struct MouseShortcut {
  std::size_t button = 0;  // index into keys::kMouseButtons
  friend bool operator==(const MouseShortcut&, const MouseShortcut&) = default;
};

using Shortcut = std::variant<KeyShortcut, MouseShortcut>;

// "mod+...+key", case-insensitive: any of the modifier names, each at most
// once, then a key name or "usage:0xNN" (any keyboard usage); or
// "mouse:left", "mouse:middle", "mouse:right" alone. Throws InputError
// saying what is wrong.
Shortcut ParseShortcut(std::string_view text);

}  // namespace kestrova::cli
