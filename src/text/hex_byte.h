// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrova {

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Low 8 / 16 bits of the rounded value, negative values in two's complement:
// the byte of a value that can be a fraction or negative, such as a slot
// address computed from the switch number.
// nullopt for infinity and NaN, which have no integer to take bits from.
std::optional<std::uint8_t> LowByte(double value);
std::optional<std::uint16_t> LowWord(double value);

// Two upper-case hexadecimal digits.
std::string HexDigits(std::uint8_t byte);

}  // namespace kestrova
