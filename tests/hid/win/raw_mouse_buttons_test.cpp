// SPDX-License-Identifier: GPL-3.0-or-later
// The three buttons through the down and up flags of raw mouse records.

#include "hid/win/raw_mouse_buttons.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kestrova::hid::win {
namespace {

constexpr std::uint8_t kLeft = 0x01;
constexpr std::uint8_t kRight = 0x02;
constexpr std::uint8_t kMiddle = 0x04;
// Wheel, horizontal wheel and the fourth and fifth buttons.
constexpr std::uint16_t kOtherFlags = 0x0400 | 0x0800 | 0x0040 | 0x0080 | 0x0100 | 0x0200;

struct ButtonCase {
  std::string name;
  std::uint8_t held;
  std::uint16_t flags;
  std::vector<std::uint8_t> expected;
};

void PrintTo(const ButtonCase& buttonCase, std::ostream* out) { *out << buttonCase.name; }

class ButtonsAfterTest : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonsAfterTest, ListsEachChangedState) {
  const ButtonCase& buttonCase = GetParam();
  EXPECT_EQ(ButtonsAfter(buttonCase.held, buttonCase.flags), buttonCase.expected);
}

const ButtonCase kButtonCases[] = {
    ButtonCase{"LeftDown", 0, kLeftButtonDown, {kLeft}},
    ButtonCase{"LeftUp", kLeft, kLeftButtonUp, {0}},
    ButtonCase{"RightDown", 0, kRightButtonDown, {kRight}},
    ButtonCase{"MiddleDown", 0, kMiddleButtonDown, {kMiddle}},
    ButtonCase{"MiddleUpKeepsLeft", kLeft | kMiddle, kMiddleButtonUp, {kLeft}},
    ButtonCase{"TwoDownAtOnce", 0, kLeftButtonDown | kMiddleButtonDown, {kLeft | kMiddle}},
    ButtonCase{"OneUpOneDown", kLeft, kLeftButtonUp | kRightButtonDown, {kRight}},
    // A whole click in one record is not lost: down, then up.
    ButtonCase{"ClickInOneRecord", 0, kMiddleButtonDown | kMiddleButtonUp, {kMiddle, 0}},
    // A held button released and pressed again in one record.
    ButtonCase{"ReleasedAndPressedAgain", kLeft, kLeftButtonDown | kLeftButtonUp, {0, kLeft}},
    ButtonCase{
        "ClickWhileAnotherGoesDown", 0, kLeftButtonDown | kRightButtonDown | kRightButtonUp, {kLeft | kRight, kLeft}},
    // Nothing that changes the three buttons.
    ButtonCase{"DownWhileHeld", kRight, kRightButtonDown, {}},
    ButtonCase{"UpWithoutDown", 0, kLeftButtonUp, {}},
    ButtonCase{"MovementOnly", 0, 0, {}},
    ButtonCase{"WheelAndOtherButtons", kLeft, kOtherFlags, {}},
};

INSTANTIATE_TEST_SUITE_P(Flags, ButtonsAfterTest, testing::ValuesIn(kButtonCases),
                         [](const testing::TestParamInfo<ButtonCase>& row) { return row.param.name; });

}  // namespace
}  // namespace kestrova::hid::win
