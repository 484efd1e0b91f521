// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/clearing.h"

#include "text/hex_byte.h"

namespace kestrova::settings {

std::string ClearFrameText(int recordIndex) {
  return "AA 01 " + HexDigits(static_cast<std::uint8_t>(recordIndex * 4)) + " FF FF FF FF";
}

}  // namespace kestrova::settings
