// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/press_tracker.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::hid {
namespace {

struct Step {
  std::size_t source;
  InputState state;
};

struct TrackerCase {
  std::string name;
  std::vector<Step> steps;
  std::vector<Press> presses;  // every press that ended, in order
};

constexpr std::size_t kKeyboard = 0;
constexpr std::size_t kMouse = 1;

class PressTrackerTest : public ::testing::TestWithParam<TrackerCase> {};

TEST_P(PressTrackerTest, EndsEachPressWhenEverySourceIsUp) {
  PressTracker tracker;
  std::vector<Press> ended;
  for (const Step& step : GetParam().steps) {
    if (auto press = tracker.Feed(step.source, step.state)) ended.push_back(*press);
  }
  EXPECT_EQ(ended, GetParam().presses);
  EXPECT_FALSE(tracker.InPress());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PressTrackerTest,
    ::testing::Values(
        TrackerCase{"CtrlF1InOneReport", {{kKeyboard, {0x01, {0x3A}, 0}}, {kKeyboard, {}}}, {Press{0x01, {0x3A}, 0}}},
        // A human typing the same shortcut: modifier first, released last.
        TrackerCase{
            "ModifierBeforeAndAfterTheKey",
            {{kKeyboard, {0x02, {}, 0}}, {kKeyboard, {0x02, {0x04}, 0}}, {kKeyboard, {0x02, {}, 0}}, {kKeyboard, {}}},
            {Press{0x02, {0x04}, 0}}},
        TrackerCase{"TwoKeysEachOnce",
                    {{kKeyboard, {0, {0x04}, 0}},
                     {kKeyboard, {0, {0x04, 0x05}, 0}},
                     {kKeyboard, {0, {0x05}, 0}},
                     {kKeyboard, {}}},
                    {Press{0, {0x04, 0x05}, 0}}},
        TrackerCase{"MiddleClick", {{kMouse, {0, {}, 0x04}}, {kMouse, {}}}, {Press{0, {}, 0x04}}},
        // The keyboard is up but the mouse still holds its button: one press.
        TrackerCase{"KeyAndClickOverlapping",
                    {{kKeyboard, {0x01, {}, 0}}, {kMouse, {0, {}, 0x01}}, {kKeyboard, {}}, {kMouse, {}}},
                    {Press{0x01, {}, 0x01}}},
        TrackerCase{"TwoPressesInARow",
                    {{kKeyboard, {0x01, {0x3A}, 0}}, {kKeyboard, {}}, {kMouse, {0, {}, 0x04}}, {kMouse, {}}},
                    {Press{0x01, {0x3A}, 0}, Press{0, {}, 0x04}}},
        // Idle reports (a device that repeats all-up) end nothing.
        TrackerCase{"AllUpAloneIsNoPress", {{kKeyboard, {}}, {kMouse, {}}, {kKeyboard, {}}}, {}}),
    [](const ::testing::TestParamInfo<TrackerCase>& row) { return row.param.name; });

TEST(PressTrackerForget, DropsThePressOfASwitchPulledOutMidPress) {
  PressTracker tracker;
  EXPECT_FALSE(tracker.Feed(kKeyboard, {0x01, {0x3A}, 0}));
  EXPECT_TRUE(tracker.Forget(kKeyboard));
  EXPECT_FALSE(tracker.InPress());
  // Plugged in again: the next press starts afresh, nothing of the old one in it.
  EXPECT_FALSE(tracker.Feed(kKeyboard, {0, {0x04}, 0}));
  EXPECT_EQ(tracker.Feed(kKeyboard, {}), (Press{0, {0x04}, 0}));
  EXPECT_FALSE(tracker.Forget(kMouse));
}

}  // namespace
}  // namespace kestrova::hid
