// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/hex_filter.h"

#include <algorithm>

#include "text/hex_digit.h"

namespace kestrova::settings {

// The test below 0x80 keeps the narrowing cast from folding a wide character onto an ASCII digit.
// Without it, U+0141 would become 0x41, which reads as 'A'.
bool IsFrameTextCharacter(char32_t c) {
  return c == U' ' || (c < 0x80 && HexDigitValue(static_cast<char>(c)).has_value());
}

// This returns the character itself, not its position, so a caller can hand it to RemoveCharacter
// to strip every copy at once.
std::optional<char32_t> FirstOffendingCharacter(std::u32string_view text) {
  const auto it = std::find_if_not(text.begin(), text.end(), IsFrameTextCharacter);
  if (it == text.end()) return std::nullopt;
  return *it;
}

// Order is kept and every match is dropped; when c is absent, the result equals the input.
std::u32string RemoveCharacter(std::u32string_view text, char32_t c) {
  std::u32string result;
  result.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(result), [c](char32_t x) { return x != c; });
  return result;
}

}  // namespace kestrova::settings
