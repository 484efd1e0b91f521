// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrova::settings {

// The bytes a frame typed into the frame box stands for, exactly `room` of
// them (the room a report leaves after its ID), the digits taken two by two
// from the start.
//
// Blanks carry no meaning and are removed wherever they stand. Any other
// character that is not a hexadecimal digit is removed the same way, so a
// stray character can never turn into a byte (the frame box keeps them out;
// this is the safe answer should one slip through).
//
// With n digits the text stands for round-half-even(n / 2) bytes; a shorter
// text is completed with 00 bytes, excess digits are dropped, and an odd last
// digit reads as the high half of its byte except where it ends exactly at
// the last byte with nothing appended, where it is read alone (low half).
// That last case is why the room must be known.
std::vector<std::uint8_t> TypedFrameBytes(std::string_view frameText, std::size_t room);

}  // namespace kestrova::settings
