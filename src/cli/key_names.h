// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

struct NamedKey {
  std::string name;  // lower case
  std::uint8_t usage;
};

struct NamedModifier {
  std::string name;  // lower case
  std::uint8_t bit;
};

// The keys of the on-screen keyboard by the names a shortcut uses, in key
// table order. Made from the key table: a key's name is its caption in lower
// case, "kp" in front for the keypad's keys, and a word for the captions that
// are no word (the space bar and the arrows).
const std::vector<NamedKey>& KeyNames();

// ctrl shift alt win, then rctrl rshift ralt rwin for the right-hand ones:
// the modifier toggles' captions, "r" in front for the right-hand side.
const std::vector<NamedModifier>& ModifierNames();

std::optional<std::uint8_t> UsageOfKey(std::string_view lowerCaseName);
std::optional<std::uint8_t> BitOfModifier(std::string_view lowerCaseName);

std::string AsciiLowerCase(std::string_view text);

}  // namespace kestrova::cli
