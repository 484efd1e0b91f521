// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/frame.h"

#include "text/hex_byte.h"

namespace kestrova::device {

Frame MakeFrame(std::uint8_t command, std::uint8_t slotAddress, const RecordBytes& data, bool lowerCaseLead) {
  // Byte order is lead AA, command, slot address, then the four data bytes in order.
  return {{kLeadByte, command, slotAddress, data[0], data[1], data[2], data[3]}, lowerCaseLead};
}

std::string FrameText(const Frame& frame) {
  std::string text;
  for (std::size_t i = 0; i < frame.bytes.size(); ++i) {
    if (i > 0) text += ' ';
    std::string digits = HexDigits(frame.bytes[i]);
    // Only the lead's token is turned to lower case ("AA" becomes "aa"); the other six keep
    // upper-case letters.
    if (i == 0 && frame.lowerCaseLead) {
      for (char& c : digits) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    }
    text += digits;
  }
  return text;
}

}  // namespace kestrova::device
