// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kestrova::hid {

struct TopLevelCollection {
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
  friend bool operator==(const TopLevelCollection&, const TopLevelCollection&) = default;
};

// One Input main item: where its values sit in the report and what they mean.
struct InputField {
  std::uint8_t reportId = 0;      // 0 when the descriptor uses no report IDs
  std::uint64_t bitOffset = 0;    // from the start of the report's data, after any report ID byte
  std::uint32_t reportSize = 0;   // bits per value
  std::uint32_t reportCount = 0;  // values
  bool constant = false;          // padding: carries nothing
  bool variable = false;          // one value per usage; else an array of usage indexes
  std::int64_t logicalMinimum = 0;
  std::int64_t logicalMaximum = 0;
  // Usages with their page in the high 16 bits: the listed ones in order, or
  // the range from usageMinimum to usageMaximum when none is listed.
  std::vector<std::uint32_t> usages;
  std::uint32_t usageMinimum = 0;
  std::uint32_t usageMaximum = 0;
  bool hasUsageRange = false;
  // The Application collection at the outermost level that holds the item.
  TopLevelCollection application;
};

// What the rest of the system needs to know about a HID report descriptor.
struct ReportDescriptorSummary {
  // The longest output report in bytes as the HID capability query of the
  // desktop counts it: the bits of every Output item of one report ID added
  // up, rounded up to whole bytes, plus one byte for the report ID, which is
  // counted even when the device uses no report IDs. 0 without any output
  // item. Saturates at 0xFFFF, the largest value the 16-bit count can hold.
  std::uint16_t outputReportByteLength = 0;
  // The Application collections at the outermost level, in descriptor order.
  std::vector<TopLevelCollection> applicationCollections;
  // Every Input item, in descriptor order.
  std::vector<InputField> inputFields;
  // Some item sets a report ID: every report then starts with its ID byte.
  bool usesReportIds = false;
  // False when the descriptor breaks the item grammar: cut inside an item,
  // Push beyond the stack or Pop from an empty one, a report ID of 0 or above
  // 255, or collections that do not balance. The summary then describes the
  // items that could be read, with the offending ones passed over.
  bool wellFormed = true;
};

// Never reads outside the given bytes; the arithmetic cannot overflow.
ReportDescriptorSummary ParseReportDescriptor(std::span<const std::uint8_t> descriptor);

// Generic Desktop keyboards (0x06), keypads (0x07) and mice (0x02) only.
// False for an empty list: nothing says what such an interface is.
bool AllTopLevelCollectionsAreKeyboardOrMouse(std::span<const TopLevelCollection> collections);

}  // namespace kestrova::hid
