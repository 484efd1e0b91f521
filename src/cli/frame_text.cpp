// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/frame_text.h"

#include <sstream>
#include <vector>

#include "cli/input_error.h"

namespace kestrova::cli {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string ParseRawFrame(std::string_view text) {
  std::vector<std::string> tokens;
  std::istringstream words{std::string(text)};
  for (std::string token; words >> token;) tokens.push_back(token);
  bool wellFormed = tokens.size() == kFrameBytes;
  for (const std::string& token : tokens) {
    wellFormed = wellFormed && token.size() == 2 && IsHexDigit(token[0]) && IsHexDigit(token[1]);
  }
  if (!wellFormed) {
    throw InputError("bad frame '" + std::string(text) +
                     "': write seven bytes as two hex digits each, separated by blanks (AA 01 04 01 3A 00 00)");
  }
  std::string joined;
  for (const std::string& token : tokens) joined += (joined.empty() ? "" : " ") + token;
  return PrintedFrame(joined);
}

std::string PrintedFrame(std::string_view frameText) {
  std::string printed(frameText);
  for (char& c : printed) c = UpperCase(c);
  return printed;
}

}  // namespace kestrova::cli
