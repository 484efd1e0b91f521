// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_record.h"

#include "text/hex_byte.h"

namespace kestrova::settings {

std::string SettingsRecordFrameText(bool powerOnRun, bool loopPlay, std::uint16_t delayMilliseconds) {
  return std::string("AA 01 7C ") + (powerOnRun ? "79" : "00") + (loopPlay ? " 01 " : " 00 ") +
         HexDigits(static_cast<std::uint8_t>(delayMilliseconds >> 8)) + " " +
         HexDigits(static_cast<std::uint8_t>(delayMilliseconds & 0xFF));
}

}  // namespace kestrova::settings
