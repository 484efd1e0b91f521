// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrova::device {

// What the foot switch stores: 32 records of four data bytes, each at a slot
// address of 4 x its index (00 to 7C).
constexpr std::size_t kRecordCount = 32;
constexpr std::uint8_t SlotAddressOfRecord(std::size_t record) { return static_cast<std::uint8_t>(record * 4); }

// One command to the device: the lead byte AA, a command byte, the slot
// address and four data bytes.
constexpr std::size_t kFrameSize = 7;
constexpr std::uint8_t kLeadByte = 0xAA;
constexpr std::uint8_t kKeyCommand = 0x01;  // key records and the settings
constexpr std::uint8_t kMouseCommand = 0x02;

using RecordBytes = std::array<std::uint8_t, 4>;

struct Frame {
  std::array<std::uint8_t, kFrameSize> bytes{};
  // Key and mouse frames are shown with their lead byte in lower case
  // ("aa 01 04 01 3A 00 00"), the settings frames all in upper case.
  bool lowerCaseLead = false;

  friend bool operator==(const Frame&, const Frame&) = default;
};

Frame MakeFrame(std::uint8_t command, std::uint8_t slotAddress, const RecordBytes& data, bool lowerCaseLead);

// The frame as the frame box shows it: seven two-digit tokens separated by
// blanks, upper-case hexadecimal letters, the lead byte in lower case where
// the frame says so.
std::string FrameText(const Frame& frame);

}  // namespace kestrova::device
