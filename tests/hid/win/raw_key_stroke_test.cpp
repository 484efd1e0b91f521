// SPDX-License-Identifier: GPL-3.0-or-later
// Raw keystrokes (scan code, prefix, break flag) back to keyboard-page
// usages, as Windows' HID keyboard driver turned them into keystrokes.

#include "hid/win/raw_key_stroke.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "keys/key_table.h"

namespace kestrova::hid::win {
namespace {

struct StrokeCase {
  std::string name;
  RawKeyStroke stroke;
  std::optional<KeyChange> expected;
};

void PrintTo(const StrokeCase& strokeCase, std::ostream* out) { *out << strokeCase.name; }

class DecodeKeyStrokeTest : public testing::TestWithParam<StrokeCase> {};

TEST_P(DecodeKeyStrokeTest, GivesTheUsageOrNothing) {
  const StrokeCase& strokeCase = GetParam();
  EXPECT_EQ(DecodeKeyStroke(strokeCase.stroke), strokeCase.expected);
}

constexpr std::uint16_t kVirtualF1 = 0x70;

const StrokeCase kStrokes[] = {
    // One key of each row of a keyboard, down and up.
    StrokeCase{"EscapeDown", {0x01, 0, 0x1B}, KeyChange{0x29, true}},
    StrokeCase{"F1Down", {0x3B, 0, kVirtualF1}, KeyChange{0x3A, true}},
    StrokeCase{"F1Up", {0x3B, kKeyBreak, kVirtualF1}, KeyChange{0x3A, false}},
    StrokeCase{"F10", {0x44, 0, 0}, KeyChange{0x43, true}},
    StrokeCase{"F11", {0x57, 0, 0}, KeyChange{0x44, true}},
    StrokeCase{"F12", {0x58, 0, 0}, KeyChange{0x45, true}},
    // Keys the on-screen keyboard lacks, played with usage:0x68 and so on.
    StrokeCase{"F13", {0x64, 0, 0}, KeyChange{0x68, true}},
    StrokeCase{"F24", {0x76, 0, 0}, KeyChange{0x73, true}},
    StrokeCase{"Digit1", {0x02, 0, 0}, KeyChange{0x1E, true}},
    StrokeCase{"Digit0", {0x0B, 0, 0}, KeyChange{0x27, true}},
    StrokeCase{"Q", {0x10, 0, 0}, KeyChange{0x14, true}},
    StrokeCase{"A", {0x1E, 0, 0}, KeyChange{0x04, true}},
    StrokeCase{"Z", {0x2C, 0, 0}, KeyChange{0x1D, true}},
    StrokeCase{"M", {0x32, 0, 0}, KeyChange{0x10, true}},
    StrokeCase{"Space", {0x39, 0, 0}, KeyChange{0x2C, true}},
    // Backslash and the non-US number sign share 2B; the on-screen
    // backslash key stores the latter.
    StrokeCase{"Backslash", {0x2B, 0, 0}, KeyChange{0x32, true}},
    // The same scan code with and without E0: different keys.
    StrokeCase{"Enter", {0x1C, 0, 0}, KeyChange{0x28, true}},
    StrokeCase{"KeypadEnter", {0x1C, kKeyE0, 0}, KeyChange{0x58, true}},
    StrokeCase{"Keypad8", {0x48, 0, 0}, KeyChange{0x60, true}},
    StrokeCase{"UpArrow", {0x48, kKeyE0, 0}, KeyChange{0x52, true}},
    StrokeCase{"LeftArrowUp", {0x4B, kKeyE0 | kKeyBreak, 0}, KeyChange{0x50, false}},
    StrokeCase{"RightArrow", {0x4D, kKeyE0, 0}, KeyChange{0x4F, true}},
    StrokeCase{"DownArrow", {0x50, kKeyE0, 0}, KeyChange{0x51, true}},
    StrokeCase{"KeypadPeriod", {0x53, 0, 0}, KeyChange{0x63, true}},
    StrokeCase{"Delete", {0x53, kKeyE0, 0}, KeyChange{0x4C, true}},
    StrokeCase{"KeypadSlash", {0x35, kKeyE0, 0}, KeyChange{0x54, true}},
    StrokeCase{"Slash", {0x35, 0, 0}, KeyChange{0x38, true}},
    StrokeCase{"KeypadAsterisk", {0x37, 0, 0}, KeyChange{0x55, true}},
    StrokeCase{"PrintScreen", {0x37, kKeyE0, 0}, KeyChange{0x46, true}},
    StrokeCase{"PrintScreenWithAlt", {0x54, 0, 0}, KeyChange{0x46, true}},
    StrokeCase{"Application", {0x5D, kKeyE0, 0}, KeyChange{0x65, true}},
    // Num Lock is 45 alone; Pause is E1 1D, or E0 46 with Ctrl down.
    StrokeCase{"NumLock", {0x45, 0, 0x90}, KeyChange{0x53, true}},
    StrokeCase{"Pause", {0x1D, kKeyE1, 0x13}, KeyChange{0x48, true}},
    StrokeCase{"PauseUp", {0x1D, kKeyE1 | kKeyBreak, 0x13}, KeyChange{0x48, false}},
    StrokeCase{"PauseWithCtrl", {0x46, kKeyE0, 0x03}, KeyChange{0x48, true}},
    StrokeCase{"ScrollLock", {0x46, 0, 0}, KeyChange{0x47, true}},
    // Modifiers: left without a prefix, right with E0 (but right Shift).
    StrokeCase{"LeftCtrl", {0x1D, 0, 0x11}, KeyChange{0xE0, true}},
    StrokeCase{"RightCtrl", {0x1D, kKeyE0, 0x11}, KeyChange{0xE4, true}},
    StrokeCase{"RightCtrlUp", {0x1D, kKeyE0 | kKeyBreak, 0x11}, KeyChange{0xE4, false}},
    StrokeCase{"LeftShift", {0x2A, 0, 0x10}, KeyChange{0xE1, true}},
    StrokeCase{"RightShift", {0x36, 0, 0x10}, KeyChange{0xE5, true}},
    StrokeCase{"LeftAlt", {0x38, 0, 0x12}, KeyChange{0xE2, true}},
    StrokeCase{"RightAlt", {0x38, kKeyE0, 0x12}, KeyChange{0xE6, true}},
    StrokeCase{"LeftGui", {0x5B, kKeyE0, 0x5B}, KeyChange{0xE3, true}},
    StrokeCase{"RightGui", {0x5C, kKeyE0, 0x5C}, KeyChange{0xE7, true}},
    // Nothing of the device.
    StrokeCase{"FakeShiftBeforePrintScreen", {0x2A, kKeyE0, 0xFF}, std::nullopt},
    StrokeCase{"FakeShiftEvenWithAVirtualKey", {0x2A, kKeyE0, 0x10}, std::nullopt},
    StrokeCase{"FakeRightShift", {0x36, kKeyE0, 0x10}, std::nullopt},
    StrokeCase{"AnyKeyMarkedFake", {0x1E, 0, kFakeVirtualKey}, std::nullopt},
    StrokeCase{"Overrun", {kKeyboardOverrun, 0, 0}, std::nullopt},
    StrokeCase{"NoScanCode", {0x00, 0, 0x41}, std::nullopt},
    StrokeCase{"UnusedScanCode", {0x55, 0, 0}, std::nullopt},
    StrokeCase{"UnusedAfterE0", {0x10, kKeyE0, 0}, std::nullopt},
    StrokeCase{"OtherKeyAfterE1", {0x45, kKeyE1, 0}, std::nullopt},
    StrokeCase{"BothPrefixes", {0x1D, kKeyE0 | kKeyE1, 0}, std::nullopt},
    StrokeCase{"BeyondTheTable", {0x80, 0, 0}, std::nullopt},
    StrokeCase{"FarBeyondTheTable", {0xE01D, kKeyE0, 0}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Keys, DecodeKeyStrokeTest, testing::ValuesIn(kStrokes),
                         [](const testing::TestParamInfo<StrokeCase>& row) { return row.param.name; });

struct ScanCode {
  std::uint16_t makeCode;
  std::uint16_t prefix;
  friend bool operator==(const ScanCode&, const ScanCode&) = default;
  friend bool operator<(const ScanCode& a, const ScanCode& b) {
    return std::tie(a.makeCode, a.prefix) < std::tie(b.makeCode, b.prefix);
  }
};

// Every keystroke that decodes, by the usage it gives.
std::map<std::uint8_t, std::vector<ScanCode>> AllDecodableStrokes() {
  std::map<std::uint8_t, std::vector<ScanCode>> byUsage;
  for (const std::uint16_t prefix : {std::uint16_t{0}, kKeyE0, kKeyE1}) {
    for (std::uint16_t makeCode = 0; makeCode < 0x100; ++makeCode) {
      if (const auto change = DecodeKeyStroke({makeCode, prefix, 0})) {
        EXPECT_TRUE(change->down);
        EXPECT_EQ(DecodeKeyStroke({makeCode, static_cast<std::uint16_t>(prefix | kKeyBreak), 0}),
                  (KeyChange{change->usage, false}));
        byUsage[change->usage].push_back({makeCode, prefix});
      }
    }
  }
  return byUsage;
}

TEST(DecodeKeyStroke, EveryKeyOfTheOnScreenKeyboardReadsBack) {
  const auto byUsage = AllDecodableStrokes();
  for (const keys::Key& key : keys::KeyTable()) {
    if (!key.usage) continue;
    EXPECT_TRUE(byUsage.contains(*key.usage)) << "key " << key.index << " usage " << int{*key.usage};
  }
  for (std::uint8_t modifier = 0xE0; modifier <= 0xE7; ++modifier) {
    EXPECT_TRUE(byUsage.contains(modifier)) << int{modifier};
  }
}

TEST(DecodeKeyStroke, OneScanCodePerUsageButTheKeysAModifierChanges) {
  // A second scan code for one usage is a slip in the table, unless it is
  // the code the key sends with a modifier down.
  const std::map<std::uint8_t, std::set<ScanCode>> twoCodes = {
      {0x46, {{0x37, kKeyE0}, {0x54, 0}}},       // Print Screen, with Alt
      {0x48, {{0x1D, kKeyE1}, {0x46, kKeyE0}}},  // Pause, with Ctrl
  };
  for (const auto& [usage, codes] : AllDecodableStrokes()) {
    if (const auto known = twoCodes.find(usage); known != twoCodes.end()) {
      EXPECT_EQ(std::set<ScanCode>(codes.begin(), codes.end()), known->second) << int{usage};
    } else {
      EXPECT_EQ(codes.size(), 1u) << "usage " << int{usage};
    }
  }
}

}  // namespace
}  // namespace kestrova::hid::win
