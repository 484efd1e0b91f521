// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kestrova::hid {

// The output report for one frame: exactly reportLength bytes, byte 0 the
// report ID 00, then the frame bytes; bytes the frame does not reach are
// 00, frame bytes beyond the report are dropped.
//
// A length of 0 leaves no room even for the report ID: the result is empty,
// which means there is nothing to write.
std::vector<std::uint8_t> OutputReport(std::span<const std::uint8_t> frameBytes, std::uint16_t reportLength);

}  // namespace kestrova::hid
