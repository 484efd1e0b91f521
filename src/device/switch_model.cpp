// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/switch_model.h"

#include <algorithm>

#include "text/hex_byte.h"

namespace kestrova::device {
namespace {

constexpr std::uint8_t kReportId = 0x00;
// Record 31 sits at 31 x 4 = 124, slot 0x7C.
constexpr std::uint8_t kLastSlotAddress = SlotAddressOfRecord(kRecordCount - 1);
// Report ID, then the frame.
constexpr std::size_t kFrameReportSize = 1 + kFrameSize;

}  // namespace

SwitchModel::SwitchModel() = default;

bool SwitchModel::ApplyReport(std::span<const std::uint8_t> report) {
  // Bytes after the frame are the zero fill up to the report length.
  if (report.size() < kFrameReportSize) return false;
  // The report lays out ID at 0, lead at 1, command at 2, slot at 3 and data at 4 to 7.
  if (report[0] != kReportId || report[1] != kLeadByte) return false;
  const std::uint8_t command = report[2];
  if (command != kKeyCommand && command != kMouseCommand) return false;
  const std::uint8_t slot = report[3];
  // Slot 0x7C maps to index 31; 0x7E is rejected as no multiple of 4 and 0x80 as past the last
  // record.
  if (slot % 4 != 0 || slot > kLastSlotAddress) return false;

  const std::size_t index = slot / 4u;
  // All checks come before this write, so a rejected report leaves both arrays as they were.
  std::copy_n(report.begin() + 4, records_[index].size(), records_[index].begin());
  commands_[index] = command;
  return true;
}

std::string SwitchModel::Dump() const {
  std::string text;
  for (std::size_t index = 0; index < kRecordCount; ++index) {
    // Each line starts with the slot address, not the index, and lists only the four data bytes;
    // the stored command byte is not shown.
    text += HexDigits(SlotAddressOfRecord(index)) + ":";
    for (const std::uint8_t byte : records_[index]) text += " " + HexDigits(byte);
    text += "\n";
  }
  return text;
}

}  // namespace kestrova::device
