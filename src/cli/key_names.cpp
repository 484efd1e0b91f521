// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/key_names.h"

#include <algorithm>
#include <array>

#include "keys/key_table.h"
#include "keys/modifiers.h"

namespace kestrova::cli {
namespace {

// Captions that cannot be typed as a word.
struct CaptionWord {
  // The key's caption as the key table gives it, e.g. an arrow sign.
  std::string_view caption;
  std::string_view word;
};
// Each caption is matched exactly; all other captions are named by lower-casing them.
constexpr std::array<CaptionWord, 5> kCaptionWords = {{
    {" ", "space"},
    {"↑", "up"},
    {"↓", "down"},
    {"←", "left"},
    {"→", "right"},
}};

// The keypad's usages on the keyboard page: Num Lock (0x53) to the keypad's
// period (0x63).
constexpr std::uint8_t kFirstKeypadUsage = 0x53;
constexpr std::uint8_t kLastKeypadUsage = 0x63;

// Lower-cases the caption, swaps in a word for the captions listed above, then adds "kp" for
// usages 0x53 to 0x63; a keypad key captioned "1" becomes "kp1". The caller makes sure usage holds
// a value.
std::string NameOf(const keys::Key& key) {
  std::string name = AsciiLowerCase(key.caption);
  for (const CaptionWord& entry : kCaptionWords) {
    if (key.caption == entry.caption) name = entry.word;
  }
  if (*key.usage >= kFirstKeypadUsage && *key.usage <= kLastKeypadUsage) name.insert(0, "kp");
  return name;
}

}  // namespace

// Only ASCII A to Z change; every other byte, including the bytes of multi-byte UTF-8 characters,
// is copied as it is.
std::string AsciiLowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

const std::vector<NamedKey>& KeyNames() {
  // Built once, on the first call, and shared by every later call.
  static const std::vector<NamedKey> names = [] {
    std::vector<NamedKey> list;
    for (const keys::Key& key : keys::KeyTable()) {
      // Only the keyboard's own keys, each with its usage.
      if (key.spare || !key.usage) continue;
      list.push_back({NameOf(key), *key.usage});
    }
    return list;
  }();
  return names;
}

const std::vector<NamedModifier>& ModifierNames() {
  static const std::vector<NamedModifier> names = [] {
    std::vector<NamedModifier> list;
    list.reserve(keys::kModifierToggles.size());
    for (const keys::ModifierToggle& toggle : keys::kModifierToggles) {
      // A right-hand toggle gets "r" in front of its lower-cased caption, e.g. ctrl becomes rctrl.
      list.push_back({(toggle.rightHand ? "r" : "") + AsciiLowerCase(toggle.caption), toggle.bit});
    }
    return list;
  }();
  return names;
}

// Linear search with exact comparison, so the name must already be lower case; if two keys share a
// name, the first in table order wins.
std::optional<std::uint8_t> UsageOfKey(std::string_view lowerCaseName) {
  for (const NamedKey& key : KeyNames()) {
    if (key.name == lowerCaseName) return key.usage;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> BitOfModifier(std::string_view lowerCaseName) {
  for (const NamedModifier& modifier : ModifierNames()) {
    if (modifier.name == lowerCaseName) return modifier.bit;
  }
  return std::nullopt;
}

}  // namespace kestrova::cli
