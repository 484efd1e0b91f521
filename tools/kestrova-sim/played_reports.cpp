// SPDX-License-Identifier: GPL-3.0-or-later
#include "played_reports.h"

namespace kestrova::sim {
namespace {

constexpr std::uint8_t kKeyCommand = 0x01;
constexpr std::uint8_t kMouseCommand = 0x02;
constexpr std::size_t kBootKeyboardReportBytes = 8;  // modifiers, reserved, six keys
constexpr std::size_t kMouseReportBytes = 3;         // buttons, X, Y
// A record of four 0xFF bytes counts as empty and plays nothing, whatever its command.
constexpr device::SwitchModel::Record kEmptyRecord = {0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

std::vector<PlayedReport> ReportsForPress(const device::SwitchModel& model, int switchNumber) {
  // Switch numbers outside 1 to 4 play nothing.
  if (switchNumber < 1 || switchNumber > 4) return {};
  // Switch n reads record and command at index n − 1, so switch 2 uses index 1.
  const auto index = static_cast<std::size_t>(switchNumber - 1);
  const auto& record = model.record(index);
  const std::uint8_t command = model.command(index);
  if (record == kEmptyRecord) return {};
  // For a key record, the modifier mask goes to byte 0 and the usage to byte 2, the first key
  // slot; byte 1 stays reserved. For example, a record starting 01 3A gives 01 00 3A 00 00 00 00
  // 00, followed by eight zero bytes to release the key.
  if (command == kKeyCommand) {
    std::vector<std::uint8_t> down(kBootKeyboardReportBytes, 0);
    down[0] = record[0];
    down[2] = record[1];
    return {{InterfaceKind::Keyboard, down},
            {InterfaceKind::Keyboard, std::vector<std::uint8_t>(kBootKeyboardReportBytes, 0)}};
  }
  const std::uint8_t button = record[1];
  // Codes 1, 2 and 4 are single bits 0, 1 and 2, the three button bits of the mouse report's first
  // byte. The report that follows them, all zeros, releases the button.
  if (command == kMouseCommand && (button == 1 || button == 2 || button == 4)) {
    std::vector<std::uint8_t> down(kMouseReportBytes, 0);
    down[0] = button;
    return {{InterfaceKind::Mouse, down}, {InterfaceKind::Mouse, std::vector<std::uint8_t>(kMouseReportBytes, 0)}};
  }
  // Any other command, or a mouse record with a code such as 3 or 8, plays nothing.
  return {};
}

}  // namespace kestrova::sim
