// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/input_report_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "report_descriptors.h"

namespace kestrova::hid {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Copy(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// A keyboard that sends report 1 and a mouse that sends report 2 on one
// interface, the keys as a bitmap (one bit per usage 04 to 0x2B): nothing
// of the boot layout to lean on.
const Bytes kComposite = {
    0x05, 0x01,  // Usage Page (Generic Desktop)
    0x09, 0x06,  // Usage (Keyboard)
    0xA1, 0x01,  // Collection (Application)
    0x85, 0x01,  //   Report ID (1)
    0x05, 0x07,  //   Usage Page (Keyboard/Keypad)
    0x19, 0xE0,  //   Usage Minimum (Left Control)
    0x29, 0xE7,  //   Usage Maximum (Right GUI)
    0x15, 0x00,  //   Logical Minimum (0)
    0x25, 0x01,  //   Logical Maximum (1)
    0x75, 0x01,  //   Report Size (1)
    0x95, 0x08,  //   Report Count (8)
    0x81, 0x02,  //   Input (Data, Variable): modifiers
    0x19, 0x04,  //   Usage Minimum (A)
    0x29, 0x2B,  //   Usage Maximum (Tab)
    0x95, 0x28,  //   Report Count (40)
    0x81, 0x02,  //   Input (Data, Variable): key bitmap
    0xC0,        // End Collection
    0x05, 0x01,  // Usage Page (Generic Desktop)
    0x09, 0x02,  // Usage (Mouse)
    0xA1, 0x01,  // Collection (Application)
    0x85, 0x02,  //   Report ID (2)
    0x05, 0x09,  //   Usage Page (Button)
    0x09, 0x03,  //   Usage (3): the middle button first
    0x09, 0x01,  //   Usage (1)
    0x09, 0x02,  //   Usage (2)
    0x15, 0x00,  //   Logical Minimum (0)
    0x25, 0x01,  //   Logical Maximum (1)
    0x75, 0x01,  //   Report Size (1)
    0x95, 0x03,  //   Report Count (3)
    0x81, 0x02,  //   Input (Data, Variable): buttons
    0x95, 0x05,  //   Report Count (5)
    0x81, 0x01,  //   Input (Constant)
    0xC0,        // End Collection
};

// A keypad whose key array counts from 1: value v stands for usage 0x58 + v - 1.
const Bytes kOffsetArray = {
    0x05, 0x01,  // Usage Page (Generic Desktop)
    0x09, 0x07,  // Usage (Keypad)
    0xA1, 0x01,  // Collection (Application)
    0x05, 0x07,  //   Usage Page (Keyboard/Keypad)
    0x15, 0x01,  //   Logical Minimum (1)
    0x25, 0x03,  //   Logical Maximum (3)
    0x19, 0x58,  //   Usage Minimum (Keypad Enter)
    0x29, 0x5A,  //   Usage Maximum (Keypad 2)
    0x75, 0x04,  //   Report Size (4)
    0x95, 0x02,  //   Report Count (2)
    0x81, 0x00,  //   Input (Data, Array)
    0xC0,        // End Collection
};

struct DecodeCase {
  std::string name;
  Bytes descriptor;
  Bytes report;
  std::optional<InputState> state;  // nullopt: refused with a problem
};

class InputReportDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(InputReportDecoderTest, DecodesByTheDescriptor) {
  const DecodeCase& c = GetParam();
  const InputReportDecoder decoder(c.descriptor);
  const DecodedReport decoded = decoder.Decode(c.report);
  EXPECT_EQ(decoded.state, c.state);
  EXPECT_EQ(decoded.problem.empty(), c.state.has_value()) << decoded.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Reports, InputReportDecoderTest,
    ::testing::Values(
        DecodeCase{"BootCtrlF1",
                   Copy(sim::BootKeyboardReportDescriptor()),
                   {0x01, 0, 0x3A, 0, 0, 0, 0, 0},
                   InputState{0x01, {0x3A}, 0}},
        DecodeCase{"BootAllUp", Copy(sim::BootKeyboardReportDescriptor()), Bytes(8, 0), InputState{}},
        DecodeCase{"BootTwoKeysAndRightGui",
                   Copy(sim::BootKeyboardReportDescriptor()),
                   {0x80, 0xFF, 0x04, 0, 0x68, 0, 0, 0},
                   InputState{0x80, {0x04, 0x68}, 0}},
        // All slots 01: the keyboard says it has too many keys down, which names none.
        DecodeCase{"BootRollover", Copy(sim::BootKeyboardReportDescriptor()), {0, 0, 1, 1, 1, 1, 1, 1}, InputState{}},
        DecodeCase{"BootShort", Copy(sim::BootKeyboardReportDescriptor()), {0x01, 0, 0x3A}, std::nullopt},
        DecodeCase{"BootLong", Copy(sim::BootKeyboardReportDescriptor()), Bytes(9, 0), std::nullopt},
        DecodeCase{"BootEmpty", Copy(sim::BootKeyboardReportDescriptor()), {}, std::nullopt},
        DecodeCase{"MouseMiddle", Copy(sim::ThreeButtonMouseReportDescriptor()), {0x04, 0, 0}, InputState{0, {}, 0x04}},
        DecodeCase{"MouseMotionOnly", Copy(sim::ThreeButtonMouseReportDescriptor()), {0x00, 0x81, 0x7F}, InputState{}},
        // Padding bits set by a careless device are no button.
        DecodeCase{"MousePaddingSet", Copy(sim::ThreeButtonMouseReportDescriptor()), {0xF8, 0, 0}, InputState{}},
        DecodeCase{
            "CompositeKeyBitmap", kComposite, {0x01, 0x02, 0x01, 0, 0, 0, 0x01}, InputState{0x02, {0x04, 0x24}, 0}},
        DecodeCase{"CompositeMiddleListedFirst", kComposite, {0x02, 0x01}, InputState{0, {}, 0x04}},
        DecodeCase{"CompositeRightAndLeft", kComposite, {0x02, 0x06}, InputState{0, {}, 0x03}},
        DecodeCase{"CompositeUnknownReportId", kComposite, {0x03, 0x00}, std::nullopt},
        DecodeCase{"CompositeKeyboardReportTooShort", kComposite, {0x01, 0x00}, std::nullopt},
        DecodeCase{"OffsetArray", kOffsetArray, {0x32}, InputState{0, {0x59, 0x5A}, 0}},
        // 0 is below the logical minimum: an empty slot, not a key.
        DecodeCase{"OffsetArrayOutOfRange", kOffsetArray, {0xF0}, InputState{}},
        DecodeCase{"VendorInterface", Copy(sim::VendorReportDescriptor()), {1, 2, 3, 4}, std::nullopt}),
    [](const ::testing::TestParamInfo<DecodeCase>& row) { return row.param.name; });

TEST(InputReportDecoder, SaysWhichInterfacesPlayKeysOrClicks) {
  EXPECT_TRUE(InputReportDecoder(sim::BootKeyboardReportDescriptor()).PlaysKeysOrClicks());
  EXPECT_TRUE(InputReportDecoder(sim::ThreeButtonMouseReportDescriptor()).PlaysKeysOrClicks());
  EXPECT_FALSE(InputReportDecoder(sim::VendorReportDescriptor()).PlaysKeysOrClicks());
  EXPECT_FALSE(InputReportDecoder(Bytes{}).PlaysKeysOrClicks());
}

TEST(InputReportDecoder, ShortReportSaysWhatWasExpected) {
  const InputReportDecoder decoder(sim::BootKeyboardReportDescriptor());
  const Bytes report = {0x01, 0, 0x3A};
  EXPECT_EQ(decoder.Decode(report).problem, "report of 3 data bytes where the report descriptor says 8");
}

// Whatever the descriptor and the report, the decoder stays in bounds and
// ends; the sanitizer build checks the bounds.
TEST(InputReportDecoder, RandomDescriptorsAndReportsNeverCrash) {
  std::mt19937 random(22);
  std::uniform_int_distribution<int> byte(0, 255);
  const Bytes seeds[] = {Copy(sim::BootKeyboardReportDescriptor()), kComposite, kOffsetArray};
  for (int round = 0; round < 3000; ++round) {
    Bytes descriptor = seeds[round % 3];
    for (int flips = 0; flips < 4; ++flips) {
      descriptor[static_cast<std::size_t>(byte(random)) % descriptor.size()] = static_cast<std::uint8_t>(byte(random));
    }
    Bytes report(static_cast<std::size_t>(byte(random) % 12));
    for (auto& b : report) b = static_cast<std::uint8_t>(byte(random));
    const DecodedReport decoded = InputReportDecoder(descriptor).Decode(report);
    EXPECT_NE(decoded.state.has_value(), !decoded.problem.empty());
  }
}

}  // namespace
}  // namespace kestrova::hid
