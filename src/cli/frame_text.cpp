// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/frame_text.h"

#include <sstream>
#include <vector>

#include "cli/input_error.h"
#include "text/hex_digit.h"

namespace kestrova::cli {

// Splits on whitespace, then requires exactly kFrameSize tokens of two hex digits each; any
// failure throws before a single byte is built.
device::Frame ParseRawFrame(std::string_view text) {
  std::vector<std::string> tokens;
  std::istringstream words{std::string(text)};
  for (std::string token; words >> token;) tokens.push_back(token);
  bool wellFormed = tokens.size() == device::kFrameSize;
  for (const std::string& token : tokens) {
    wellFormed = wellFormed && token.size() == 2 && HexDigitValue(token[0]) && HexDigitValue(token[1]);
  }
  if (!wellFormed) {
    throw InputError("bad frame '" + std::string(text) +
                     "': write seven bytes as two hex digits each, separated by blanks (AA 01 04 01 3A 00 00)");
  }
  device::Frame frame;
  for (std::size_t i = 0; i < device::kFrameSize; ++i) {
    // The first digit is the high four bits: "3A" gives 3 << 4 | 10 = 58.
    frame.bytes[i] = static_cast<std::uint8_t>(*HexDigitValue(tokens[i][0]) << 4 | *HexDigitValue(tokens[i][1]));
  }
  return frame;
}

// Works on a copy with lowerCaseLead cleared, so FrameText prints upper case and the caller's
// frame is left unchanged.
std::string PrintedFrame(const device::Frame& frame) {
  device::Frame upperCase = frame;
  upperCase.lowerCaseLead = false;
  return device::FrameText(upperCase);
}

}  // namespace kestrova::cli
