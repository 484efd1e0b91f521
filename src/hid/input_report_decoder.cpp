// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/input_report_decoder.h"

#include <algorithm>
#include <limits>

namespace kestrova::hid {
namespace {

constexpr std::uint16_t kGenericDesktopPage = 0x01;
constexpr std::uint16_t kKeyboardPage = 0x07;
constexpr std::uint16_t kButtonPage = 0x09;
constexpr std::uint16_t kMouseUsage = 0x02;
constexpr std::uint16_t kKeyboardUsage = 0x06;
constexpr std::uint16_t kKeypadUsage = 0x07;
constexpr std::uint16_t kLeftControl = 0xE0;
constexpr std::uint16_t kRightGui = 0xE7;
// Usages 1 to 3 of the keyboard page report errors (rollover, POST fail,
// undefined), not keys; past Keypad Hexadecimal (0xDD) the page names no key
// but the modifiers.
constexpr std::uint16_t kFirstKeyUsage = 0x04;
constexpr std::uint16_t kLastKeyUsage = 0xDD;
constexpr unsigned kWidestValue = 32;

// Buttons 1, 2, 3 are the primary, secondary and tertiary buttons: left,
// right, middle, in the bit order of InputState.
constexpr unsigned kButtonCount = 3;

std::uint16_t PageOf(std::uint32_t usage) { return static_cast<std::uint16_t>(usage >> 16); }
std::uint16_t IdOf(std::uint32_t usage) { return static_cast<std::uint16_t>(usage & 0xFFFFu); }

// `bits` bits (1 to 32) from `offset`, least significant bit first, as the
// report carries them.
std::uint32_t ExtractBits(std::span<const std::uint8_t> data, std::uint64_t offset, unsigned bits) {
  std::uint32_t value = 0;
  for (unsigned i = 0; i < bits; ++i) {
    const std::uint64_t bit = offset + i;
    if (((data[bit / 8] >> (bit % 8)) & 1u) != 0) value |= 1u << i;
  }
  return value;
}

std::int64_t Signed(std::uint32_t raw, unsigned bits, bool signedField) {
  if (!signedField) return raw;
  const std::uint64_t signBit = std::uint64_t{1} << (bits - 1);
  return (raw & signBit) != 0 ? static_cast<std::int64_t>(raw) - (std::int64_t{1} << bits) : raw;
}

// The usage of the nth value of a Variable field: the listed usages in order
// (the last one standing for any further values), else the range.
std::optional<std::uint32_t> VariableUsage(const InputField& field, std::uint32_t index) {
  if (!field.usages.empty()) return field.usages[std::min<std::size_t>(index, field.usages.size() - 1)];
  if (!field.hasUsageRange) return std::nullopt;
  const std::uint64_t usage = std::uint64_t{field.usageMinimum} + index;
  if (usage > field.usageMaximum) return std::nullopt;
  return static_cast<std::uint32_t>(usage);
}

// The usage an Array value selects; nullopt for a value outside the logical
// range or past the usages, which stands for no control at all.
std::optional<std::uint32_t> ArrayUsage(const InputField& field, std::int64_t value) {
  if (value < field.logicalMinimum || value > field.logicalMaximum) return std::nullopt;
  const std::uint64_t index = static_cast<std::uint64_t>(value - field.logicalMinimum);
  if (!field.usages.empty()) {
    if (index >= field.usages.size()) return std::nullopt;
    return field.usages[index];
  }
  if (!field.hasUsageRange) return std::nullopt;
  const std::uint64_t usage = std::uint64_t{field.usageMinimum} + index;
  if (usage > field.usageMaximum) return std::nullopt;
  return static_cast<std::uint32_t>(usage);
}

void Apply(std::uint32_t usage, InputState& state) {
  const std::uint16_t id = IdOf(usage);
  if (PageOf(usage) == kKeyboardPage) {
    if (id >= kLeftControl && id <= kRightGui) {
      state.modifiers = static_cast<std::uint8_t>(state.modifiers | (1u << (id - kLeftControl)));
    } else if (id >= kFirstKeyUsage && id <= kLastKeyUsage) {
      const auto key = static_cast<std::uint8_t>(id);
      if (std::find(state.keys.begin(), state.keys.end(), key) == state.keys.end()) state.keys.push_back(key);
    }
  } else if (PageOf(usage) == kButtonPage && id >= 1 && id <= kButtonCount) {
    constexpr std::uint8_t kBitOfButton[kButtonCount] = {0x01, 0x02, 0x04};
    state.buttons = static_cast<std::uint8_t>(state.buttons | kBitOfButton[id - 1]);
  }
}

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

std::uint64_t ReportBytes(std::uint64_t bits) { return bits / 8 + (bits % 8 != 0 ? 1 : 0); }

}  // namespace

InputReportDecoder::InputReportDecoder(std::span<const std::uint8_t> reportDescriptor)
    : summary_(ParseReportDescriptor(reportDescriptor)) {
  playsKeysOrClicks_ = std::any_of(
      summary_.applicationCollections.begin(), summary_.applicationCollections.end(), [](const TopLevelCollection& c) {
        return c.usagePage == kGenericDesktopPage &&
               (c.usage == kKeyboardUsage || c.usage == kKeypadUsage || c.usage == kMouseUsage);
      });
}

DecodedReport InputReportDecoder::Decode(std::span<const std::uint8_t> report) const {
  if (!playsKeysOrClicks_) return {std::nullopt, "the interface has no keyboard or mouse collection"};
  std::uint8_t reportId = 0;
  std::span<const std::uint8_t> data = report;
  if (summary_.usesReportIds) {
    if (report.empty()) return {std::nullopt, "empty report"};
    reportId = report[0];
    data = report.subspan(1);
  }
  std::uint64_t bits = 0;
  bool known = false;
  for (const InputField& field : summary_.inputFields) {
    if (field.reportId != reportId) continue;
    known = true;
    bits = std::max(bits, SaturatingAdd(field.bitOffset, std::uint64_t{field.reportSize} * field.reportCount));
  }
  if (!known) return {std::nullopt, "report ID " + std::to_string(reportId) + " is not in the report descriptor"};
  const std::uint64_t expected = ReportBytes(bits);
  if (data.size() != expected) {
    return {std::nullopt, "report of " + std::to_string(data.size()) + " data bytes where the report descriptor says " +
                              std::to_string(expected)};
  }

  InputState state;
  for (const InputField& field : summary_.inputFields) {
    // Values wider than 32 bits carry nothing a key or button needs.
    if (field.reportId != reportId || field.constant || field.reportSize == 0 || field.reportSize > kWidestValue)
      continue;
    const bool signedField = field.logicalMinimum < 0;
    // The length check above keeps every value inside `data`, so the loop
    // runs at most once per bit of the report.
    for (std::uint32_t i = 0; i < field.reportCount; ++i) {
      const std::uint64_t offset = field.bitOffset + std::uint64_t{i} * field.reportSize;
      const std::uint32_t raw = ExtractBits(data, offset, field.reportSize);
      if (field.variable) {
        if (raw == 0) continue;
        if (const auto usage = VariableUsage(field, i)) Apply(*usage, state);
      } else if (const auto usage = ArrayUsage(field, Signed(raw, field.reportSize, signedField))) {
        Apply(*usage, state);
      }
    }
  }
  return {state, {}};
}

}  // namespace kestrova::hid
