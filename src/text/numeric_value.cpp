// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/numeric_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "text/hex_digit.h"

namespace kestrova {
namespace {

// These characters are skipped anywhere in the number, not only before it, so "1 2" reads as 12. A
// carriage return is not skipped.
bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text, hiding the characters that the rule skips.
class Cursor {
 public:
  // Leading blanks are skipped at once, so the first Peek already sees a meaningful character.
  explicit Cursor(std::string_view text) : text_(text) { SkipBlanks(); }
  bool AtEnd() const { return pos_ >= text_.size(); }
  // '\0' at the end matches no digit, sign or marker test, so every reading loop stops there.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Advance() {
    ++pos_;
    SkipBlanks();
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && IsSkipped(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The value builds up in a double, so very long inputs lose precision instead of overflowing.
// "&H1F" gives 31, while "&O8" gives nullopt because 8 is not below radix 8.
std::optional<double> RadixNumber(Cursor& cursor, int radix) {
  double value = 0;
  bool any = false;
  for (;;) {
    const auto digit = HexDigitValue(cursor.Peek());
    if (!digit || *digit >= radix) break;
    value = value * radix + *digit;
    any = true;
    cursor.Advance();
  }
  if (!any) return std::nullopt;
  return value;
}

}  // namespace

// A leading '&' must be followed by H or O in either case; anything else, such as "&B101" or a
// lone "&", gives nullopt. Hex and octal forms take no sign.
std::optional<double> LeadingNumber(std::string_view text) {
  Cursor cursor(text);
  if (cursor.Peek() == '&') {
    cursor.Advance();
    const char kind = cursor.Peek();
    if (kind == 'h' || kind == 'H') {
      cursor.Advance();
      return RadixNumber(cursor, 16);
    }
    if (kind == 'o' || kind == 'O') {
      cursor.Advance();
      return RadixNumber(cursor, 8);
    }
    return std::nullopt;
  }

  // Collect the number without its blanks, then let from_chars do the
  // correctly rounded conversion (strtod would follow the process locale).
  std::string digits;
  bool negative = false;
  // The sign is held apart and applied at the end, so from_chars only ever sees an unsigned
  // magnitude.
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    negative = cursor.Peek() == '-';
    cursor.Advance();
  }
  bool mantissa = false;
  // This counts significant digits before the point, leaving out leading zeros ("00123" counts 3).
  // It estimates the decimal magnitude for the overflow decision after from_chars.
  long long integerDigits = 0;
  bool seenNonZero = false;
  while (IsDigit(cursor.Peek())) {
    if (cursor.Peek() != '0' || seenNonZero) {
      seenNonZero = true;
      ++integerDigits;
    }
    digits += cursor.Peek();
    mantissa = true;
    cursor.Advance();
  }
  if (cursor.Peek() == '.') {
    digits += '.';
    cursor.Advance();
    while (IsDigit(cursor.Peek())) {
      digits += cursor.Peek();
      mantissa = true;
      cursor.Advance();
    }
  }
  // A lone sign or ".", or "e5" with no digits before it, is not a number.
  if (!mantissa) return std::nullopt;

  long long exponent = 0;
  if (cursor.Peek() == 'e' || cursor.Peek() == 'E') {
    // The exponent is read on a copy, so a bare "e" or "e+" with no digits leaves the mantissa as
    // it was: "5e" reads as 5.
    Cursor afterMarker = cursor;
    afterMarker.Advance();
    bool expNegative = false;
    if (afterMarker.Peek() == '+' || afterMarker.Peek() == '-') {
      expNegative = afterMarker.Peek() == '-';
      afterMarker.Advance();
    }
    if (IsDigit(afterMarker.Peek())) {
      // Once the exponent reaches a billion, further digits are still read but no longer added.
      // This keeps long long from overflowing, and such exponents are out of range for a double
      // anyway.
      constexpr long long kSaturated = 1'000'000'000;
      while (IsDigit(afterMarker.Peek())) {
        if (exponent < kSaturated) exponent = exponent * 10 + (afterMarker.Peek() - '0');
        afterMarker.Advance();
      }
      if (expNegative) exponent = -exponent;
      digits += 'e';
      digits += std::to_string(exponent);
    }
  }

  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value alone on overflow and underflow.
    const bool overflow = integerDigits + exponent > 0;
    value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
  }
  // Negating afterwards gives -0 for "-0" and -infinity for a negative overflow.
  return negative ? -value : value;
}

// Any text that does not start with a number, including an empty text, reads as 0.
double NumericValue(std::string_view text) { return LeadingNumber(text).value_or(0.0); }

std::string ShortestDecimal(double value) {
  // Both zeros return early, which keeps to_chars from writing "-0" for negative zero.
  if (value == 0) return "0";  // also for -0
  // Fixed notation: a switch number of 100000 is logged as 100000, never as
  // 1e+05. The longest such text of a double (the smallest subnormal) has
  // under 330 characters.
  std::array<char, 400> buffer{};
  // With no precision given, to_chars writes the shortest digits that read back to the same
  // double, so 2.5 becomes "2.5" and 3 becomes "3".
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace kestrova
