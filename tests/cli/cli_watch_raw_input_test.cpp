// SPDX-License-Identifier: GPL-3.0-or-later
// watch and verify reading the switch through Raw Input, as on Windows,
// over scripted raw input: the lines are those the reading of reports
// gives, other devices are dropped, and the registration lives exactly as
// long as the command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "fake_raw_input.h"
#include "hid/win/raw_input_press_source.h"
#include "hid/win/raw_mouse_buttons.h"

namespace kestrova::cli {
namespace {

using hid::win::kMiddleButtonDown;
using hid::win::kMiddleButtonUp;
using ::testing::HasSubstr;
using Script = testing::ScriptedRawInput;

// Device handles of the scripted system; the tests only need the three to differ.
constexpr std::uintptr_t kSwitchKeyboard = 0x11;
constexpr std::uintptr_t kSwitchMouse = 0x12;
constexpr std::uintptr_t kDeskKeyboard = 0x21;
// Each name carries the ids 2704:2018 that the refusal messages quote, while the desk keyboard's
// name carries other ids.
const std::string kSwitchKeyboardName =
    "\\\\?\\HID#VID_2704&PID_2018&MI_00#8&1a2b&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}";
const std::string kSwitchMouseName =
    "\\\\?\\HID#VID_2704&PID_2018&MI_01#8&1a2b&0&0001#{378de44c-56ef-11d1-bc8c-00a0c91405dd}";
// The mouse interface as `list` shows it: the HID class, in lower case.
const std::string kSwitchMouseHidPath =
    "\\\\?\\hid#vid_2704&pid_2018&mi_01#8&1a2b&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030}";
const std::string kDeskKeyboardName =
    "\\\\?\\HID#VID_046D&PID_C31C&MI_00#7&2c3d&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}";

// Scan codes (set 1).
constexpr std::uint16_t kCtrl = 0x1D;
constexpr std::uint16_t kRightShift = 0x36;
constexpr std::uint16_t kF1 = 0x3B;
constexpr std::uint16_t kF13 = 0x64;

class CliWatchRawInput : public CliOnFakePort {
 protected:
  // The desk keyboard is listed first, so the switch is found among other devices. `inputs` stays
  // null, so every Run reads through a RawInputPressSource over a system made fresh from `script`.
  void SetUp() override {
    CliOnFakePort::SetUp();
    script.AddDevice(kDeskKeyboard, kDeskKeyboardName);
    script.AddDevice(kSwitchKeyboard, kSwitchKeyboardName);
    script.AddDevice(kSwitchMouse, kSwitchMouseName);
    pressSource = [this] { return std::make_unique<hid::win::RawInputPressSource>(script.MakeSystem()); };
  }

  // Every test, refusals and Ctrl+C included, must end with the Raw Input registration gone.
  void TearDown() override { EXPECT_FALSE(script.registered()) << "registered after the command ended"; }

  Script script;
};

// One scripted press: `events` are queued in order, and `line` is what watch must print for them.
struct PlayedRow {
  std::string name;
  std::vector<Script::Event> events;
  std::string line;
};

// Gtest then names a failing row by `name` instead of dumping its events.
void PrintTo(const PlayedRow& row, std::ostream* out) { *out << row.name; }

class CliWatchRawInputLines : public CliWatchRawInput, public ::testing::WithParamInterface<PlayedRow> {};

// With --count 1 the command ends after the first press, and a single registration serves it.
TEST_P(CliWatchRawInputLines, PrintsTheLineThatReadingReportsPrints) {
  for (const Script::Event& event : GetParam().events) script.Queue(event);
  EXPECT_EQ(Run({"watch", "--count", "1"}), 0) << err.str();
  EXPECT_EQ(out.str(), GetParam().line + "\n");
  EXPECT_EQ(script.registrations(), 1);
}

// A key's make has no flags, and its break differs only by kKeyBreak.
Script::Event Down(std::uintptr_t device, std::uint16_t code) { return Script::KeyStroke{device, {code, 0, 0}}; }
Script::Event Up(std::uintptr_t device, std::uint16_t code) {
  return Script::KeyStroke{device, {code, hid::win::kKeyBreak, 0}};
}
Script::Event Buttons(std::uintptr_t device, std::uint16_t flags) { return Script::MouseButtons{device, flags}; }

// The lambda turns each row's name into the test's suffix, for example
// CliWatchRawInputLines/...CtrlF1.
INSTANTIATE_TEST_SUITE_P(
    Presses, CliWatchRawInputLines,
    ::testing::Values(PlayedRow{"CtrlF1",
                                {Down(kSwitchKeyboard, kCtrl), Down(kSwitchKeyboard, kF1), Up(kSwitchKeyboard, kF1),
                                 Up(kSwitchKeyboard, kCtrl)},
                                "ctrl+f1"},
                      PlayedRow{"KeyTheOnScreenKeyboardLacks",
                                {Down(kSwitchKeyboard, kRightShift), Down(kSwitchKeyboard, kF13),
                                 Up(kSwitchKeyboard, kF13), Up(kSwitchKeyboard, kRightShift)},
                                "rshift+usage:0x68"},
                      PlayedRow{"MiddleClick",
                                {Buttons(kSwitchMouse, kMiddleButtonDown), Buttons(kSwitchMouse, kMiddleButtonUp)},
                                "mouse:middle"},
                      // Windows may carry a whole click in one record.
                      PlayedRow{"ClickInOneRecord",
                                {Buttons(kSwitchMouse, hid::win::kLeftButtonDown | hid::win::kLeftButtonUp)},
                                "mouse:left"},
                      // A key and a click within one press, on both interfaces.
                      PlayedRow{"KeyAndClickTogether",
                                {Down(kSwitchKeyboard, kCtrl), Buttons(kSwitchMouse, hid::win::kRightButtonDown),
                                 Up(kSwitchKeyboard, kCtrl), Buttons(kSwitchMouse, hid::win::kRightButtonUp)},
                                "ctrl+mouse:right"},
                      // Typing on another keyboard in the middle of a press changes
                      // nothing.
                      PlayedRow{"OtherKeyboardInTheMiddle",
                                {Down(kSwitchKeyboard, kCtrl), Down(kDeskKeyboard, kF13), Down(kSwitchKeyboard, kF1),
                                 Up(kDeskKeyboard, kF13), Up(kSwitchKeyboard, kF1), Up(kSwitchKeyboard, kCtrl)},
                                "ctrl+f1"}),
    [](const ::testing::TestParamInfo<PlayedRow>& row) { return row.param.name; });

// With --count 2 the run ends after the switch's second press, however much the desk keyboard
// typed before it.
TEST_F(CliWatchRawInput, AnotherKeyboardsInputIsNeverRead) {
  script.QueueKeys(kDeskKeyboard, {kCtrl, kF1});  // someone typing
  script.QueueKeys(kSwitchKeyboard, {kCtrl, kF1});
  script.QueueClick(kSwitchMouse, kMiddleButtonDown, kMiddleButtonUp);

  EXPECT_EQ(Run({"watch", "--count", "2"}), 0) << err.str();

  EXPECT_EQ(out.str(), "ctrl+f1\nmouse:middle\n");
  // The switch's four keystrokes and two clicks; not one record of the
  // desk's keyboard.
  EXPECT_EQ(script.recordsRead(), 6);
}

// Raw Input gives keystrokes, not HID reports, so "reports" stays empty; the time is the fixture's
// fixed clock, written with milliseconds and a Z.
TEST_F(CliWatchRawInput, JsonHasNoReportsWhereTheSystemGivesKeystrokes) {
  script.QueueKeys(kSwitchKeyboard, {kCtrl, kF1});
  EXPECT_EQ(Run({"watch", "--json", "--count", "1"}), 0) << err.str();
  EXPECT_EQ(out.str(), R"({"reports":[],"shortcut":"ctrl+f1","time":"2026-12-13T02:46:40.123Z"})"
                       "\n");
}

// Only one press is queued though five are asked for; the 0.2 s timeout still ends the run with
// status 0 and the one line.
TEST_F(CliWatchRawInput, TimeoutEndsItWithWhatCameBefore) {
  script.QueueClick(kSwitchMouse, kMiddleButtonDown, kMiddleButtonUp);
  EXPECT_EQ(Run({"watch", "--count", "5", "--timeout", "0.2"}), 0) << err.str();
  EXPECT_EQ(out.str(), "mouse:middle\n");
}

// The Action runs when the script reaches it, after the first press and while the command is still
// reading. It checks that the registration is live, then calls the handler that the CLI gave the
// fixture. The keys queued after it must stay unread, and the handler must be both caught and
// released exactly once.
TEST_F(CliWatchRawInput, CtrlCEndsItCleanlyAndTheRegistrationWithIt) {
  script.QueueKeys(kSwitchKeyboard, {kCtrl, kF1});
  bool registeredWhileWatching = false;
  script.Queue(Script::Action([&] {
    registeredWhileWatching = script.registered();
    ASSERT_TRUE(interrupt) << "Ctrl+C was not caught";
    interrupt();  // from the console's own thread on Windows
  }));
  script.QueueKeys(kSwitchKeyboard, {kCtrl, kF1});  // after Ctrl+C: never read

  EXPECT_EQ(Run({"watch"}), 0) << err.str();

  EXPECT_EQ(out.str(), "ctrl+f1\n");
  EXPECT_TRUE(registeredWhileWatching);
  EXPECT_FALSE(script.registered());
  EXPECT_EQ(interruptsCaught, 1);
  EXPECT_EQ(interruptsReleased, 1) << "Ctrl+C given back to the system";
  EXPECT_FALSE(interrupt);
}

// The desk keyboard going away is ignored. Removing the mouse after its button went down loses
// that press. Once the keyboard is gone too, no switch interface is left and the run ends with
// status 3.
TEST_F(CliWatchRawInput, AnUnplugInTheMiddleOfAPressLosesItAndEndsWithStatus3) {
  script.QueueKeys(kSwitchKeyboard, {kCtrl, kF1});
  script.Queue(Script::Removal{kDeskKeyboard});  // not the switch: nothing
  script.Queue(Buttons(kSwitchMouse, kMiddleButtonDown));
  script.Queue(Script::Removal{kSwitchMouse});
  script.Queue(Script::Removal{kSwitchKeyboard});

  EXPECT_EQ(Run({"watch"}), 3);

  EXPECT_EQ(out.str(), "ctrl+f1\n");
  EXPECT_THAT(err.str(), HasSubstr(kSwitchMouseName + " went away in the middle of a press"));
  EXPECT_THAT(err.str(), HasSubstr(kSwitchKeyboardName + " is gone"));
  EXPECT_THAT(err.str(), HasSubstr("the foot switch was unplugged"));
}

// The lower-case HID path from `list` differs in case and class from the Raw Input names, yet it
// must select only the mouse: the keyboard press queued first is skipped.
TEST_F(CliWatchRawInput, DeviceReadsOnlyTheNamedInterfaceAsListShowsIt) {
  script.QueueKeys(kSwitchKeyboard, {kCtrl, kF1});
  script.QueueClick(kSwitchMouse, kMiddleButtonDown, kMiddleButtonUp);
  EXPECT_EQ(Run({"--device", kSwitchMouseHidPath, "watch", "--count", "1"}), 0) << err.str();
  EXPECT_EQ(out.str(), "mouse:middle\n");
}

// `switchListed` false leaves only the desk keyboard in the system; `refusal`, when set, is the
// text with which registration fails.
struct RefusalRow {
  std::string name;
  std::vector<std::string> args;
  bool switchListed;
  std::optional<std::string> refusal;
  std::string message;
};

void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class CliWatchRawInputRefusal : public CliWatchRawInput, public ::testing::WithParamInterface<RefusalRow> {};

// Assigning a new Script works because the `pressSource` lambda reads the `script` member through
// `this` each time it runs. The keys are queued anyway to show that a refused command prints none
// of them. Its failed attempt counts as no registration, and Ctrl+C is never caught.
TEST_P(CliWatchRawInputRefusal, SaysWhyExitsWith3AndLeavesNothingRegistered) {
  if (!GetParam().switchListed) {
    script = Script();
    script.AddDevice(kDeskKeyboard, kDeskKeyboardName);
  }
  if (GetParam().refusal) script.RefuseRegistration(*GetParam().refusal);
  script.QueueKeys(kSwitchKeyboard, {kCtrl, kF1});

  EXPECT_EQ(Run(GetParam().args), 3);

  EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(script.registrations(), 0);
  EXPECT_EQ(interruptsCaught, 0);
}

// OtherIds keeps the switch listed yet asks for other ids. DeviceNotOfTheSwitch names an interface
// that is listed but does not carry the switch's ids.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliWatchRawInputRefusal,
    ::testing::Values(
        RefusalRow{"NoSwitch",
                   {"watch", "--timeout", "1"},
                   false,
                   std::nullopt,
                   "no keyboard or mouse interface of the foot switch 2704:2018 found"},
        RefusalRow{"OtherIds", {"--vid", "046d", "--pid", "c31d", "watch"}, true, std::nullopt, "046d:c31d found"},
        RefusalRow{"DeviceNotOfTheSwitch",
                   {"--device", kDeskKeyboardName, "watch"},
                   true,
                   std::nullopt,
                   "at " + kDeskKeyboardName + " found"},
        RefusalRow{"RegistrationRefused",
                   {"watch"},
                   true,
                   "the system said no (error 5)",
                   "cannot read what the foot switch 2704:2018 plays: the system said no (error 5)"}),
    [](const ::testing::TestParamInfo<RefusalRow>& row) { return row.param.name; });

// Switch 2 matches and switch 3 differs, so verify exits with 1; the presses are matched to
// switches in order.
TEST_F(CliWatchRawInput, VerifyComparesEachSwitchWithWhatItPlayed) {
  const std::string profile = WriteFile("p.json", R"({"switches": {"2": "ctrl+f1", "3": "mouse:left"}})");
  script.QueueKeys(kSwitchKeyboard, {kCtrl, kF1});
  script.QueueClick(kSwitchMouse, kMiddleButtonDown, kMiddleButtonUp);

  EXPECT_EQ(Run({"verify", profile, "--timeout", "1"}), 1) << err.str();

  EXPECT_THAT(out.str(), HasSubstr("switch 2: profile ctrl+f1, played ctrl+f1: match\n"));
  EXPECT_THAT(out.str(), HasSubstr("switch 3: profile mouse:left, played mouse:middle: DIFFERS\n"));
  EXPECT_EQ(script.registrations(), 1) << "one registration for the whole profile";
}

}  // namespace
}  // namespace kestrova::cli
