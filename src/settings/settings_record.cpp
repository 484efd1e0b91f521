// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_record.h"

namespace kestrova::settings {
namespace {

// The last record.
constexpr std::uint8_t kSettingsSlot = device::SlotAddressOfRecord(device::kRecordCount - 1);
// This byte goes in the RR position when power-on run is on; otherwise 00 is written.
constexpr std::uint8_t kPowerOnRun = 0x79;
constexpr std::uint8_t kLoopPlay = 0x01;

}  // namespace

// The delay is split high byte first: 500 ms = 0x01F4 gives 01 then F4. With both flags on, the
// frame is AA 01 7C 79 01 01 F4.
device::Frame SettingsRecordFrame(bool powerOnRun, bool loopPlay, std::uint16_t delayMilliseconds) {
  return device::MakeFrame(
      device::kKeyCommand, kSettingsSlot,
      {static_cast<std::uint8_t>(powerOnRun ? kPowerOnRun : 0x00),
       static_cast<std::uint8_t>(loopPlay ? kLoopPlay : 0x00), static_cast<std::uint8_t>(delayMilliseconds >> 8),
       static_cast<std::uint8_t>(delayMilliseconds & 0xFF)},
      false);
}

}  // namespace kestrova::settings
