// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/key_frame.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "text/numeric_value.h"

namespace kestrova::keys {
namespace {

// The switch is given as text and parsed with NumericValue, as user input would be. The mask and
// usage are bytes, and frame is the expected FrameText output.
struct FrameCase {
  const char* switchText;
  std::uint8_t mask;
  std::uint8_t usage;
  const char* frame;
};
// Names each parameterised case by its expected frame, so a failure shows which frame was wanted.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.frame; }

class KeyFrameTest : public ::testing::TestWithParam<FrameCase> {};

// The cases fit a third byte of (switch − 1) × 4 kept to its low 8 bits. For example, 2 gives 4
// (04), 0 gives −4 (FC), 65 gives 256 (00) and 1.5 gives 2 (02). "abc" lands where 0 does, and "
// 2" parses despite its leading space.
TEST_P(KeyFrameTest, ComposesSlotModifiersAndKey) {
  const FrameCase& c = GetParam();
  const auto frame = KeyFrame(NumericValue(c.switchText), c.mask, c.usage);
  ASSERT_TRUE(frame.has_value()) << '"' << c.switchText << '"';
  EXPECT_EQ(device::FrameText(*frame), c.frame) << '"' << c.switchText << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Frames, KeyFrameTest,
    ::testing::Values(
        FrameCase{"1", 0x00, 0, "aa 01 00 00 00 00 00"}, FrameCase{"2", 0x03, 58, "aa 01 04 03 3A 00 00"},
        FrameCase{"2", 0x83, 0, "aa 01 04 83 00 00 00"}, FrameCase{"3", 0x00, 4, "aa 01 08 00 04 00 00"},
        FrameCase{"4", 0xFF, 44, "aa 01 0C FF 2C 00 00"}, FrameCase{"1", 0x00, 101, "aa 01 00 00 65 00 00"},
        // switch numbers outside 1..4 wrap to their low 8 bits
        FrameCase{"0", 0x00, 0, "aa 01 FC 00 00 00 00"}, FrameCase{"abc", 0x00, 0, "aa 01 FC 00 00 00 00"},
        FrameCase{"5", 0x00, 0, "aa 01 10 00 00 00 00"}, FrameCase{"65", 0x00, 0, "aa 01 00 00 00 00 00"},
        FrameCase{"1.5", 0x00, 0, "aa 01 02 00 00 00 00"}, FrameCase{"1.125", 0x00, 0, "aa 01 00 00 00 00 00"},
        FrameCase{" 2", 0x00, 0, "aa 01 04 00 00 00 00"}, FrameCase{"99999999999", 0x00, 0, "aa 01 F8 00 00 00 00"}));

// A run of 400 nines is far beyond any byte, so no frame is built. KeyFrameRefusal then explains
// why: an invalid switch for that value, but the missing-key-code message for an ordinary switch
// such as 1.
TEST(KeyFrame, RefusesWhatHasNoByte) {
  const double huge = NumericValue(std::string(400, '9'));
  EXPECT_FALSE(KeyFrame(huge, 0, 0).has_value());
  EXPECT_EQ(KeyFrameRefusal(huge), kInvalidSwitchMessage);
  EXPECT_EQ(KeyFrameRefusal(1), kNoKeyCodeMessage);  // a valid switch: the key has no code
}

// The switch number is printed as passed, so 0 and 1.5 appear unchanged. The modifier names come
// before the caption, and a space caption leaves three spaces between the angle brackets.
TEST(KeyAssignedLog, NamesSwitchModifiersAndCaption) {
  EXPECT_EQ(Render(KeyAssignedLog(2, 0x01, "F1")), "成功在开关 <2> 中写入< Ctrl + F1 >");
  EXPECT_EQ(Render(KeyAssignedLog(1, 0x00, "F1")), "成功在开关 <1> 中写入< F1 >");
  EXPECT_EQ(Render(KeyAssignedLog(2, 0x03, "F1")), "成功在开关 <2> 中写入< Ctrl + Shift + F1 >");
  EXPECT_EQ(Render(KeyAssignedLog(0, 0x00, "A")), "成功在开关 <0> 中写入< A >");
  EXPECT_EQ(Render(KeyAssignedLog(1.5, 0x00, " ")), "成功在开关 <1.5> 中写入<   >");
}

}  // namespace
}  // namespace kestrova::keys
