// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/shortcut.h"

#include <array>
#include <string>

#include "cli/input_error.h"
#include "cli/key_names.h"
#include "text/hex_digit.h"

namespace kestrova::cli {
namespace {

// Matched against the lowercased text, so "USAGE:" and "Mouse:" work too.
constexpr std::string_view kUsagePrefix = "usage:";
constexpr std::string_view kMousePrefix = "mouse:";

// In the order of keys::kMouseButtons: left, middle, right.
constexpr std::array<std::string_view, 3> kMouseButtonNames = {"left", "middle", "right"};

// The modifier names in table order, separated by spaces, for the unknown-modifier message.
std::string ModifierList() {
  std::string list;
  for (const NamedModifier& modifier : ModifierNames()) list += (list.empty() ? "" : " ") + modifier.name;
  return list;
}

// Accepts "0x" and then one or two hex digits: "usage:0x4" gives 4 and "usage:0x68" gives 104.
// "usage:68", "usage:0x" and "usage:0x123" are refused. `original` is the user's text, for the
// message.
std::uint8_t ParseUsage(std::string_view text, std::string_view original) {
  const std::string_view digits = text.substr(kUsagePrefix.size());
  const bool hexForm = digits.starts_with("0x") && digits.size() >= 3 && digits.size() <= 4;
  int value = 0;
  for (std::size_t i = 2; hexForm && i < digits.size(); ++i) {
    const auto digit = HexDigitValue(digits[i]);
    if (!digit) {
      // -1 marks a non-hex digit; a real value is never negative, so one check below covers both
      // faults.
      value = -1;
      break;
    }
    value = value * 16 + *digit;
  }
  if (!hexForm || value < 0) {
    throw InputError("bad usage in '" + std::string(original) + "': write it as usage:0xNN, one or two hex digits");
  }
  return static_cast<std::uint8_t>(value);
}

// The index found is the button's place in kMouseButtonNames, which follows the order of
// keys::kMouseButtons.
MouseShortcut ParseMouse(std::string_view text, std::string_view original) {
  const std::string_view button = text.substr(kMousePrefix.size());
  for (std::size_t i = 0; i < kMouseButtonNames.size(); ++i) {
    if (button == kMouseButtonNames[i]) return MouseShortcut{i};
  }
  throw InputError("unknown mouse button in '" + std::string(original) +
                   "': use mouse:left, mouse:middle or mouse:right");
}

}  // namespace

Shortcut ParseShortcut(std::string_view text) {
  // Lowercased first, so "CTRL+F1" parses like "ctrl+f1"; messages still quote the text as given.
  const std::string lower = AsciiLowerCase(text);
  std::string_view rest = lower;
  if (rest.empty()) throw InputError("empty shortcut");

  std::uint8_t modifiers = 0;
  bool anyModifier = false;
  // Modifiers come off the front one by one; what is left is the key, so a
  // key name may itself hold a '+' (kp+).
  for (;;) {
    const std::size_t plus = rest.find('+');
    // A '+' at the very end stops modifier parsing, so in "ctrl+kp+" the rest "kp+" stays whole as
    // the key.
    if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
    const std::string_view word = rest.substr(0, plus);
    const auto bit = BitOfModifier(word);
    if (!bit) {
      // A word that is no modifier may start a key name holding '+', so if the whole rest names a
      // key, that key wins over the error.
      if (UsageOfKey(rest)) break;
      throw InputError("unknown modifier '" + std::string(word) + "' in '" + std::string(text) +
                       "' (modifiers: " + ModifierList() + ")");
    }
    // Repeating a modifier is refused rather than ORed in silently.
    if ((modifiers & *bit) != 0) {
      throw InputError("modifier '" + std::string(word) + "' given twice in '" + std::string(text) + "'");
    }
    modifiers = static_cast<std::uint8_t>(modifiers | *bit);
    anyModifier = true;
    rest.remove_prefix(plus + 1);
  }

  if (rest.starts_with(kMousePrefix)) {
    // A click stands alone: "ctrl+mouse:left" throws.
    if (anyModifier) throw InputError("a mouse click takes no modifiers: '" + std::string(text) + "'");
    return ParseMouse(rest, text);
  }
  // usage:0x0 is accepted and gives a record of modifiers alone.
  if (rest.starts_with(kUsagePrefix)) return KeyShortcut{modifiers, ParseUsage(rest, text)};
  if (const auto usage = UsageOfKey(rest)) return KeyShortcut{modifiers, *usage};
  // A bare modifier such as "ctrl", or one with a '+' and nothing after it, gets a message about
  // the missing key rather than an unknown one.
  if (BitOfModifier(rest) || (rest.ends_with('+') && BitOfModifier(rest.substr(0, rest.size() - 1)))) {
    throw InputError("'" + std::string(text) + "' has no key: a modifier must be followed by +key");
  }
  throw InputError("unknown key '" + std::string(rest) + "' in '" + std::string(text) +
                   "' (see kestrova-cli --help for the key names, or use usage:0xNN)");
}

}  // namespace kestrova::cli
