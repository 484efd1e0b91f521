// SPDX-License-Identifier: GPL-3.0-or-later
// What a press of a simulated switch sends, from what its record holds.
#include "played_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct PressCase {
  std::string name;
  Bytes frame;  // stored first, as the host writes it (report ID 00 in front)
  // The switch to press; NoSuchSwitch uses 5, beyond the four switches.
  int pressed;
  std::vector<PlayedReport> reports;
};

class ReportsForPressTest : public ::testing::TestWithParam<PressCase> {};

// Only the one frame is stored in a fresh model, so every other switch keeps its initial, empty
// record.
TEST_P(ReportsForPressTest, PlaysTheRecordOfTheSwitch) {
  device::SwitchModel model;
  // ApplyReport must accept the frame, or the case would test nothing.
  ASSERT_TRUE(model.ApplyReport(GetParam().frame));
  EXPECT_EQ(ReportsForPress(model, GetParam().pressed), GetParam().reports);
}

// Release reports played after each press: all keys up for the keyboard, all buttons up for the
// mouse.
const Bytes kKeysUp(8, 0);
const Bytes kButtonsUp(3, 0);

// Index byte 04 stores switch 2, 08 switch 3 and 0C switch 4; a keyboard record plays the
// modifier, a zero byte and the key code, then a release, and a mouse record plays its button
// byte, then a release.
INSTANTIATE_TEST_SUITE_P(
    Records, ReportsForPressTest,
    ::testing::Values(PressCase{"CtrlF1OnSwitch2",
                                {0x00, 0xAA, 0x01, 0x04, 0x01, 0x3A, 0, 0},
                                2,
                                {{InterfaceKind::Keyboard, {0x01, 0, 0x3A, 0, 0, 0, 0, 0}},
                                 {InterfaceKind::Keyboard, kKeysUp}}},
                      PressCase{"MiddleClickOnSwitch3",
                                {0x00, 0xAA, 0x02, 0x08, 0xFE, 0x04, 0, 0},
                                3,
                                {{InterfaceKind::Mouse, {0x04, 0, 0}}, {InterfaceKind::Mouse, kButtonsUp}}},
                      PressCase{"RightClickOnSwitch4",
                                {0x00, 0xAA, 0x02, 0x0C, 0xFE, 0x02, 0, 0},
                                4,
                                {{InterfaceKind::Mouse, {0x02, 0, 0}}, {InterfaceKind::Mouse, kButtonsUp}}},
                      PressCase{"AnotherSwitchIsEmpty", {0x00, 0xAA, 0x01, 0x04, 0x01, 0x3A, 0, 0}, 1, {}},
                      PressCase{"ClearedRecord", {0x00, 0xAA, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, 1, {}},
                      PressCase{"MouseCodeThatIsNoButton", {0x00, 0xAA, 0x02, 0x00, 0xFE, 0x03, 0, 0}, 1, {}},
                      PressCase{"NoSuchSwitch", {0x00, 0xAA, 0x01, 0x00, 0x01, 0x3A, 0, 0}, 5, {}}),
    [](const ::testing::TestParamInfo<PressCase>& row) { return row.param.name; });

}  // namespace
}  // namespace kestrova::sim
