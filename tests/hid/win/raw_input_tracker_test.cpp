// SPDX-License-Identifier: GPL-3.0-or-later
// The input state of each of the switch's interfaces, kept from raw
// keystrokes and mouse records.

#include "hid/win/raw_input_tracker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hid/win/raw_mouse_buttons.h"

namespace kestrova::hid::win {
namespace {

// Modifier usages 0xE0 to 0xE7 map to bits 0 to 7 of the first InputState field, so left Ctrl
// (0xE0) is bit 0 and right Ctrl (0xE4) is bit 4.
constexpr std::uint8_t kLeftCtrl = 0x01;
constexpr std::uint8_t kRightCtrl = 0x10;
// Keyboard-page usages as DecodeKeyStroke gives them: F1 is 0x3A and A is 0x04.
constexpr std::uint8_t kF1 = 0x3A;
constexpr std::uint8_t kA = 0x04;

// InputState is built here as {modifier bits, held key usages in press order, mouse button bits}.
// `changed` is what ApplyKeyChange must return, and `after` is the state it must leave.
struct ChangeCase {
  std::string name;
  InputState before;
  KeyChange change;
  bool changed;
  InputState after;
};

// Makes gtest print only the row's name for a failing parameter instead of dumping the struct's
// bytes.
void PrintTo(const ChangeCase& changeCase, std::ostream* out) { *out << changeCase.name; }

class ApplyKeyChangeTest : public testing::TestWithParam<ChangeCase> {};

// ApplyKeyChange edits the state in place, so the test works on a copy of `before` and compares
// the copy with `after`.
TEST_P(ApplyKeyChangeTest, ChangesTheStateOnlyWhenTheKeyChanges) {
  const ChangeCase& changeCase = GetParam();
  InputState state = changeCase.before;
  EXPECT_EQ(ApplyKeyChange(state, changeCase.change), changeCase.changed);
  EXPECT_EQ(state, changeCase.after);
}

// A repeated key down, or a key up for a key not held, returns false and leaves the state as it
// was. Modifiers go only to the bit mask and never into the key list. Usage 0x01 is not a key and
// changes nothing. Mouse buttons pass through untouched.
const ChangeCase kChanges[] = {
    ChangeCase{"KeyDownAdds", {}, {kF1, true}, true, {0, {kF1}, 0}},
    ChangeCase{"SecondKeyGoesAfter", {0, {kF1}, 0}, {kA, true}, true, {0, {kF1, kA}, 0}},
    ChangeCase{"KeyUpRemovesOnlyIt", {0, {kF1, kA}, 0}, {kF1, false}, true, {0, {kA}, 0}},
    ChangeCase{"RepeatWhileHeld", {0, {kF1}, 0}, {kF1, true}, false, {0, {kF1}, 0}},
    ChangeCase{"KeyUpWithoutKeyDown", {0, {kA}, 0}, {kF1, false}, false, {0, {kA}, 0}},
    ChangeCase{"LeftCtrlSetsBit0", {}, {0xE0, true}, true, {kLeftCtrl, {}, 0}},
    ChangeCase{"RightGuiSetsBit7", {kLeftCtrl, {}, 0}, {0xE7, true}, true, {0x81, {}, 0}},
    ChangeCase{"RightCtrlUpClearsBit4", {kLeftCtrl | kRightCtrl, {kF1}, 0}, {0xE4, false}, true, {kLeftCtrl, {kF1}, 0}},
    ChangeCase{"ModifierUpWithoutDown", {}, {0xE2, false}, false, {}},
    ChangeCase{"ModifierRepeat", {kLeftCtrl, {}, 0}, {0xE0, true}, false, {kLeftCtrl, {}, 0}},
    ChangeCase{"ErrorCodeIsNoKey", {}, {0x01, true}, false, {}},
    ChangeCase{"MouseButtonsStay", {0, {}, 0x04}, {kA, true}, true, {0, {kA}, 0x04}},
};

// The row name becomes the test's name, so each name in kChanges must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, ApplyKeyChangeTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<ChangeCase>& row) { return row.param.name; });

// Fields are scan code, flags and virtual key. A stroke without kKeyBreak is a key down; 0x1D with
// no prefix decodes to left Ctrl (0xE0).
constexpr RawKeyStroke kCtrlDown{0x1D, 0, 0x11};
constexpr RawKeyStroke kCtrlUp{0x1D, kKeyBreak, 0x11};
constexpr RawKeyStroke kF1Down{0x3B, 0, 0x70};
constexpr RawKeyStroke kF1Up{0x3B, kKeyBreak, 0x70};
// Handles are arbitrary but distinct, because the tracker keeps a separate state for each one.
constexpr std::uintptr_t kKeyboard = 0x1001;
constexpr std::uintptr_t kOtherKeyboard = 0x2002;
constexpr std::uintptr_t kMouse = 0x3003;

// Six strokes yield four states. The second F1Down and the second CtrlDown are repeats that change
// nothing, so they return no state.
TEST(RawInputTracker, CtrlF1PlayedGivesEveryStepOnce) {
  RawInputTracker tracker;
  std::vector<InputState> states;
  for (const RawKeyStroke& stroke : {kCtrlDown, kF1Down, kF1Down, kF1Up, kCtrlDown, kCtrlUp}) {
    if (auto state = tracker.OnKeyStroke(kKeyboard, stroke)) states.push_back(*state);
  }
  EXPECT_EQ(states,
            (std::vector<InputState>{{kLeftCtrl, {}, 0}, {kLeftCtrl, {kF1}, 0}, {kLeftCtrl, {}, 0}, {0, {}, 0}}));
}

// The second keyboard's state starts empty and never takes on the first keyboard's Ctrl bit.
TEST(RawInputTracker, KeepsEachDeviceApart) {
  RawInputTracker tracker;
  ASSERT_TRUE(tracker.OnKeyStroke(kKeyboard, kCtrlDown));
  // The other keyboard holds nothing: its key up changes nothing, and its
  // key down does not see the first one's Ctrl.
  EXPECT_FALSE(tracker.OnKeyStroke(kOtherKeyboard, kCtrlUp));
  EXPECT_EQ(tracker.OnKeyStroke(kOtherKeyboard, kF1Down), (InputState{0, {kF1}, 0}));
  EXPECT_EQ(tracker.OnKeyStroke(kKeyboard, kF1Down), (InputState{kLeftCtrl, {kF1}, 0}));
}

// An E0-prefixed 0x2A is a fake shift, and an overrun is not a key. Removing a device that holds
// nothing returns no state.
TEST(RawInputTracker, KeystrokesThatAreNoKeyChangeNothing) {
  RawInputTracker tracker;
  EXPECT_FALSE(tracker.OnKeyStroke(kKeyboard, {0x2A, kKeyE0, 0xFF}));
  EXPECT_FALSE(tracker.OnKeyStroke(kKeyboard, {kKeyboardOverrun, 0, 0}));
  EXPECT_FALSE(tracker.OnDeviceRemoved(kKeyboard));
}

// One record that carries both the down and the up flag gives two states, so the click is not
// lost. A record with no button flags gives an empty list.
TEST(RawInputTracker, MiddleClickInOneRecordGivesDownAndUp) {
  RawInputTracker tracker;
  EXPECT_EQ(tracker.OnMouseButtons(kMouse, kMiddleButtonDown | kMiddleButtonUp),
            (std::vector<InputState>{{0, {}, 0x04}, {0, {}, 0}}));
  EXPECT_TRUE(tracker.OnMouseButtons(kMouse, 0).empty());
}

// Ctrl, F1 and the left button are held on two devices. Each removal returns one empty state,
// which releases everything that device held.
TEST(RawInputTracker, DevicePulledOutInTheMiddleOfAPressReleasesEverything) {
  RawInputTracker tracker;
  ASSERT_TRUE(tracker.OnKeyStroke(kKeyboard, kCtrlDown));
  ASSERT_TRUE(tracker.OnKeyStroke(kKeyboard, kF1Down));
  ASSERT_EQ(tracker.OnMouseButtons(kMouse, kLeftButtonDown).size(), 1u);

  EXPECT_EQ(tracker.OnDeviceRemoved(kKeyboard), InputState{});
  EXPECT_EQ(tracker.OnDeviceRemoved(kMouse), InputState{});
  // Forgotten: a handle given out again starts from nothing held.
  EXPECT_FALSE(tracker.OnDeviceRemoved(kKeyboard));
  // After removal the tracker holds no F1 for this handle, so the key up is a key up without a key
  // down and returns nothing.
  EXPECT_FALSE(tracker.OnKeyStroke(kKeyboard, kF1Up));
  EXPECT_TRUE(tracker.OnMouseButtons(kMouse, kLeftButtonUp).empty());
}

// A removal reports a state only when something was still held, so a press that already ended
// gives nothing.
TEST(RawInputTracker, DeviceRemovedWithNothingHeldEndsNoPress) {
  RawInputTracker tracker;
  ASSERT_TRUE(tracker.OnKeyStroke(kKeyboard, kF1Down));
  ASSERT_TRUE(tracker.OnKeyStroke(kKeyboard, kF1Up));
  EXPECT_FALSE(tracker.OnDeviceRemoved(kKeyboard));
}

}  // namespace
}  // namespace kestrova::hid::win
