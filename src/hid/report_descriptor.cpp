// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/report_descriptor.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

namespace kestrova::hid {
namespace {

// A prefix byte of 0xFE starts a long item: the next byte gives its data length, and the whole
// item spans three header bytes plus that many.
constexpr std::uint8_t kLongItemPrefix = 0xFE;
constexpr std::size_t kLongItemHeaderBytes = 3;  // prefix, data size, long tag
// Indexed by the low two bits of the prefix, so size code 3 means four data bytes, not three;
// prefix 0x26 has size code 2, so two data bytes follow.
constexpr std::array<std::size_t, 4> kShortItemDataBytes = {0, 1, 2, 4};

enum ItemType : std::uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };

enum MainTag : std::uint8_t {
  kInput = 0x8,
  kOutput = 0x9,
  kCollection = 0xA,
  kFeature = 0xB,
  kEndCollection = 0xC,
};

enum GlobalTag : std::uint8_t {
  kUsagePage = 0x0,
  kLogicalMinimum = 0x1,
  kLogicalMaximum = 0x2,
  kReportSize = 0x7,
  kReportId = 0x8,
  kReportCount = 0x9,
  kPush = 0xA,
  kPop = 0xB,
};

enum LocalTag : std::uint8_t { kUsage = 0x0, kUsageMinimum = 0x1, kUsageMaximum = 0x2 };

// Bits of an Input item's data: bit 0 set marks a constant field, bit 1 set marks one value per
// usage instead of an array of usage indexes.
constexpr std::uint32_t kConstantFlag = 0x01;
constexpr std::uint32_t kVariableFlag = 0x02;

constexpr std::uint32_t kApplicationCollection = 0x01;
constexpr std::uint16_t kGenericDesktopPage = 0x01;
constexpr std::uint16_t kMouseUsage = 0x02;
constexpr std::uint16_t kKeyboardUsage = 0x06;
constexpr std::uint16_t kKeypadUsage = 0x07;

// Real descriptors nest Push a level or two; the bound only keeps a hostile
// descriptor from growing the parser's memory.
constexpr std::size_t kGlobalStackDepth = 16;

// One counter per value of the report ID byte; index 0 collects items seen before any Report ID
// item, which is every item of a descriptor without report IDs.
constexpr std::size_t kReportIdCount = 256;

// The global items in force; each main item reads it, Push copies it onto the stack and Pop
// restores it whole.
struct GlobalState {
  std::uint16_t usagePage = 0;
  std::int64_t logicalMinimum = 0;
  std::int64_t logicalMaximum = 0;
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint8_t reportId = 0;
};

// The first Usage before a main item names a collection. A short usage
// takes its page from the Usage Page current when the main item comes.
struct PendingUsage {
  std::uint32_t value = 0;
  bool carriesPage = false;
};

// Data bytes are little-endian, so the loop starts at the last byte and shifts left: {0x34, 0x12}
// gives 0x1234. No data gives 0, and at most four bytes always fit 32 bits.
std::uint32_t UnsignedValue(std::span<const std::uint8_t> data) {
  std::uint32_t value = 0;
  for (std::size_t i = data.size(); i > 0; --i) {
    value = (value << 8) | data[i - 1];
  }
  return value;
}

// Logical extents are signed, in as many bytes as the item holds.
std::int64_t SignedValue(std::span<const std::uint8_t> data) {
  // A zero-size item has no sign to extend and reads as 0.
  if (data.empty()) return 0;
  const std::uint32_t value = UnsignedValue(data);
  const unsigned bits = static_cast<unsigned>(data.size()) * 8;
  // Four bytes already fill an int32, so the cast alone gives the sign; the path below would shift
  // 1u by 32, which C++ leaves undefined.
  if (bits >= 32) return static_cast<std::int32_t>(value);
  const std::uint32_t signBit = 1u << (bits - 1);
  // The value is read unsigned and then shifted down by 2^bits when its top bit is set: one byte
  // 0x81 gives 129 - 256 = -127, while 0x7F stays 127.
  return (value & signBit) != 0 ? static_cast<std::int64_t>(value) - (std::int64_t{1} << bits) : value;
}

// A usage with its page: a four-byte usage carries its own, a shorter one
// takes the Usage Page current when its main item comes.
std::uint32_t ExtendedUsage(std::uint32_t value, bool carriesPage, std::uint16_t page) {
  // A short usage 0x06 on page 0x01 becomes 0x00010006; a four-byte usage already holds its page
  // in the high half and is used as it is.
  return carriesPage ? value : (std::uint32_t{page} << 16) | (value & 0xFFFFu);
}

// Clamps at the largest uint64 instead of wrapping, so a run of huge Output or Input items cannot
// wrap a report's bit total back to a small number.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

class Parser {
 public:
  // Walks the items in order and stops only at an item that runs past the end of the bytes;
  // grammar errors that leave the byte stream readable clear wellFormed and parsing goes on.
  // summary_ is moved out at the end, so each Parser runs once.
  ReportDescriptorSummary Run(std::span<const std::uint8_t> descriptor) {
    std::size_t pos = 0;
    while (pos < descriptor.size()) {
      const std::size_t remaining = descriptor.size() - pos;
      const std::uint8_t prefix = descriptor[pos];
      if (prefix == kLongItemPrefix) {
        // No long item tags are defined; only their length matters.
        if (remaining < kLongItemHeaderBytes || remaining - kLongItemHeaderBytes < descriptor[pos + 1]) {
          summary_.wellFormed = false;
          break;
        }
        pos += kLongItemHeaderBytes + descriptor[pos + 1];
        continue;
      }
      const std::size_t dataBytes = kShortItemDataBytes[prefix & 0x3u];
      // The loop guarantees at least one byte, so remaining - 1 cannot wrap; prefix 0x27 as the
      // last byte needs four data bytes with none left.
      if (remaining - 1 < dataBytes) {
        summary_.wellFormed = false;
        break;
      }
      const auto data = descriptor.subspan(pos + 1, dataBytes);
      pos += 1 + dataBytes;
      // Bits 2-3 of the prefix are the item type and bits 4-7 the tag: prefix 0x81 is type 0
      // (main), tag 8 (Input), with one data byte.
      HandleShortItem(static_cast<std::uint8_t>((prefix >> 2) & 0x3u), static_cast<std::uint8_t>(prefix >> 4), data);
    }
    // A collection still open at the end makes the descriptor ill-formed; an unmatched End
    // Collection is caught in HandleMain.
    if (depth_ != 0) summary_.wellFormed = false;
    summary_.outputReportByteLength = LongestOutputReport();
    return std::move(summary_);
  }

 private:
  void HandleShortItem(std::uint8_t type, std::uint8_t tag, std::span<const std::uint8_t> data) {
    switch (type) {
      case kMain: HandleMain(tag, data); break;
      case kGlobal: HandleGlobal(tag, data); break;
      case kLocal: HandleLocal(tag, data); break;
      default: break;  // reserved item type: skipped by its size
    }
  }

  void HandleMain(std::uint8_t tag, std::span<const std::uint8_t> data) {
    switch (tag) {
      case kOutput: {
        // Both factors fit 32 bits, so the product fits 64.
        const std::uint64_t bits = std::uint64_t{global_.reportSize} * global_.reportCount;
        outputBits_[global_.reportId] = SaturatingAdd(outputBits_[global_.reportId], bits);
        break;
      }
      case kInput: AddInputField(UnsignedValue(data)); break;
      // Only an outermost collection whose data is 1 is recorded, named by the first Usage since
      // the last main item; depth_ counts every collection type, so nested ones balance their End
      // Collection.
      case kCollection:
        if (depth_ == 0 && UnsignedValue(data) == kApplicationCollection) {
          summary_.applicationCollections.push_back(CollectionUsage());
          application_ = summary_.applicationCollections.back();
        }
        ++depth_;
        break;
      case kEndCollection:
        if (depth_ == 0) {
          summary_.wellFormed = false;
        } else {
          --depth_;
          // Leaving the outermost collection resets application_, so Input items outside any
          // Application collection carry page 0, usage 0.
          if (depth_ == 0) application_ = TopLevelCollection{};
        }
        break;
      case kFeature:
      default: break;
    }
    // Local items last until the next main item.
    firstUsage_.reset();
    usages_.clear();
    usageMinimum_.reset();
    usageMaximum_.reset();
  }

  void AddInputField(std::uint32_t flags) {
    InputField field;
    field.reportId = global_.reportId;
    // The offset is the total size of the earlier Input items of the same report ID, constant ones
    // included: eight 1-bit values followed by one 8-bit value put the second field at bit 8.
    field.bitOffset = inputBits_[global_.reportId];
    field.reportSize = global_.reportSize;
    field.reportCount = global_.reportCount;
    field.constant = (flags & kConstantFlag) != 0;
    field.variable = (flags & kVariableFlag) != 0;
    field.logicalMinimum = global_.logicalMinimum;
    field.logicalMaximum = global_.logicalMaximum;
    for (const PendingUsage& usage : usages_) {
      field.usages.push_back(ExtendedUsage(usage.value, usage.carriesPage, global_.usagePage));
    }
    // A range is kept only when both bounds came; a lone Usage Minimum or Maximum is dropped.
    if (usageMinimum_ && usageMaximum_) {
      field.hasUsageRange = true;
      field.usageMinimum = ExtendedUsage(usageMinimum_->value, usageMinimum_->carriesPage, global_.usagePage);
      field.usageMaximum = ExtendedUsage(usageMaximum_->value, usageMaximum_->carriesPage, global_.usagePage);
    }
    field.application = application_;
    const std::uint64_t bits = std::uint64_t{global_.reportSize} * global_.reportCount;
    inputBits_[global_.reportId] = SaturatingAdd(inputBits_[global_.reportId], bits);
    summary_.inputFields.push_back(std::move(field));
  }

  void HandleGlobal(std::uint8_t tag, std::span<const std::uint8_t> data) {
    const std::uint32_t value = UnsignedValue(data);
    switch (tag) {
      // Only the low 16 bits of a four-byte page value are kept.
      case kUsagePage: global_.usagePage = static_cast<std::uint16_t>(value); break;
      case kLogicalMinimum: global_.logicalMinimum = SignedValue(data); break;
      case kLogicalMaximum: global_.logicalMaximum = SignedValue(data); break;
      case kReportSize: global_.reportSize = value; break;
      case kReportCount: global_.reportCount = value; break;
      case kReportId:
        // A refused ID leaves the previous report ID in force for the items that follow.
        if (value == 0 || value >= kReportIdCount) {
          summary_.wellFormed = false;
        } else {
          global_.reportId = static_cast<std::uint8_t>(value);
          summary_.usesReportIds = true;
        }
        break;
      case kPush:
        // Push on a full stack changes nothing; the fixed array never grows, whatever the
        // descriptor holds.
        if (stackSize_ == stack_.size()) {
          summary_.wellFormed = false;
        } else {
          stack_[stackSize_++] = global_;
        }
        break;
      case kPop:
        if (stackSize_ == 0) {
          summary_.wellFormed = false;
        } else {
          global_ = stack_[--stackSize_];
        }
        break;
      default: break;
    }
  }

  void HandleLocal(std::uint8_t tag, std::span<const std::uint8_t> data) {
    // Only a four-byte usage carries its page; shorter ones get theirs from ExtendedUsage when the
    // main item comes.
    const PendingUsage usage{UnsignedValue(data), data.size() == 4};
    switch (tag) {
      case kUsage:
        if (!firstUsage_) firstUsage_ = usage;
        // Each usage item is at least two bytes of the descriptor, so the
        // list cannot outgrow it.
        usages_.push_back(usage);
        break;
      case kUsageMinimum: usageMinimum_ = usage; break;
      case kUsageMaximum: usageMaximum_ = usage; break;
      default: break;
    }
  }

  TopLevelCollection CollectionUsage() const {
    // With no Usage the collection gets usage 0, which AllTopLevelCollectionsAreKeyboardOrMouse
    // rejects.
    if (!firstUsage_) return {global_.usagePage, 0};
    if (firstUsage_->carriesPage) {
      return {static_cast<std::uint16_t>(firstUsage_->value >> 16),
              static_cast<std::uint16_t>(firstUsage_->value & 0xFFFFu)};
    }
    return {global_.usagePage, static_cast<std::uint16_t>(firstUsage_->value & 0xFFFFu)};
  }

  // A report ID whose Output items add up to no bits has no output report.
  std::uint16_t LongestOutputReport() const {
    // The array always has 256 entries, so max_element never returns end and the dereference is
    // valid.
    const std::uint64_t longestBits = *std::max_element(outputBits_.begin(), outputBits_.end());
    if (longestBits == 0) return 0;
    // Bits are rounded up to bytes and one byte is added for the report ID: 65 bits give 8 + 1 + 1
    // = 10 bytes, 64 bits give 8 + 0 + 1 = 9.
    const std::uint64_t bytes = longestBits / 8 + (longestBits % 8 != 0 ? 1 : 0) + 1;
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint16_t>::max()));
  }

  ReportDescriptorSummary summary_;
  GlobalState global_;
  std::array<GlobalState, kGlobalStackDepth> stack_{};
  // The first stackSize_ entries of stack_ are pushed states; the rest are unused.
  std::size_t stackSize_ = 0;
  std::optional<PendingUsage> firstUsage_;
  std::vector<PendingUsage> usages_;
  std::optional<PendingUsage> usageMinimum_;
  std::optional<PendingUsage> usageMaximum_;
  TopLevelCollection application_;
  std::size_t depth_ = 0;
  // Running bit count per report ID, which is the offset of the next Input field of that report.
  std::array<std::uint64_t, kReportIdCount> inputBits_{};
  std::array<std::uint64_t, kReportIdCount> outputBits_{};
};

}  // namespace

ReportDescriptorSummary ParseReportDescriptor(std::span<const std::uint8_t> descriptor) {
  return Parser().Run(descriptor);
}

bool AllTopLevelCollectionsAreKeyboardOrMouse(std::span<const TopLevelCollection> collections) {
  // A keyboard {0x01, 0x06} together with a mouse {0x01, 0x02} passes; any collection on another
  // page or with another usage fails the whole list.
  if (collections.empty()) return false;
  return std::all_of(collections.begin(), collections.end(), [](const TopLevelCollection& c) {
    return c.usagePage == kGenericDesktopPage &&
           (c.usage == kKeyboardUsage || c.usage == kKeypadUsage || c.usage == kMouseUsage);
  });
}

}  // namespace kestrova::hid
