// SPDX-License-Identifier: GPL-3.0-or-later
// watch and verify over queued input reports: what they print, how they
// end, and what they make of reports that break their descriptor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_fixture.h"
#include "fake_input_port.h"
#include "report_descriptors.h"

namespace kestrova::cli {
namespace {

using ::testing::HasSubstr;

// Fake interface paths: the first two carry the switch's ids, the third the desk keyboard's ids.
const std::string kKeyboard = "footswitch/keyboard-in";
const std::string kMouse = "footswitch/mouse-in";
const std::string kOtherKeyboard = "desk/keyboard";
using Bytes = std::vector<std::uint8_t>;

// Boot-keyboard layout of a modifier byte, a reserved byte and six key usages; the up reports are
// all zeros of the same lengths.
const Bytes kCtrlF1 = {0x01, 0, 0x3A, 0, 0, 0, 0, 0};
const Bytes kKeysUp(8, 0);
const Bytes kMiddle = {0x04, 0, 0};
const Bytes kButtonsUp(3, 0);

class CliWatch : public CliOnFakePort {
 protected:
  // Setting `inputs` makes every Run read these queued reports rather than `pressSource`; the desk
  // keyboard is added first and must never be opened.
  void SetUp() override {
    CliOnFakePort::SetUp();
    fakeInputs.AddInterface(kOtherKeyboard, {0x046D, 0xC31C}, sim::BootKeyboardReportDescriptor());
    fakeInputs.AddInterface(kKeyboard, testing::SimulatedFootSwitch::kIds, sim::BootKeyboardReportDescriptor());
    fakeInputs.AddInterface(kMouse, testing::SimulatedFootSwitch::kIds, sim::ThreeButtonMouseReportDescriptor());
    inputs = &fakeInputs;
  }

  // A press is a down report followed by its all-up report; the line is printed once everything is
  // up.
  void PressCtrlF1() {
    fakeInputs.Queue(kKeyboard, kCtrlF1);
    fakeInputs.Queue(kKeyboard, kKeysUp);
  }
  void PressMiddle() {
    fakeInputs.Queue(kMouse, kMiddle);
    fakeInputs.Queue(kMouse, kButtonsUp);
  }

  testing::FakeInputPort fakeInputs;
};

// The desk keyboard's report is queued first, yet `opened` lists only the two switch interfaces,
// in order.
TEST_F(CliWatch, PrintsOnePressPerLineFromTheSwitchsInterfacesOnly) {
  fakeInputs.Queue(kOtherKeyboard, kCtrlF1);  // someone typing: never read
  PressCtrlF1();
  PressMiddle();

  EXPECT_EQ(Run({"watch", "--count", "2"}), 0) << err.str();

  EXPECT_EQ(out.str(), "ctrl+f1\nmouse:middle\n");
  EXPECT_EQ(fakeInputs.opened(), (std::vector<std::string>{kKeyboard, kMouse}));
  EXPECT_EQ(fakeInputs.openReaders(), 0u) << "closed at the end";
}

// Both reports of the press appear, down and up, each with its interface, and the time comes from
// the fixture's fixed clock.
TEST_F(CliWatch, JsonGivesTimeShortcutAndTheRawReportsOfThePress) {
  PressCtrlF1();
  EXPECT_EQ(Run({"watch", "--json", "--count", "1"}), 0) << err.str();
  EXPECT_EQ(out.str(), R"({"reports":[{"bytes":"01 00 3A 00 00 00 00 00","interface":"footswitch/keyboard-in"},)"
                       R"({"bytes":"00 00 00 00 00 00 00 00","interface":"footswitch/keyboard-in"}],)"
                       R"("shortcut":"ctrl+f1","time":"2026-12-13T02:46:40.123Z"})"
                       "\n");
}

// The second run reuses the fixture, so `out` is emptied first. InterruptNextWait ends that run's
// first wait, before any press, with status 0.
TEST_F(CliWatch, TimeoutAndCtrlCEndItCleanlyWithWhatCameBefore) {
  PressMiddle();
  EXPECT_EQ(Run({"watch", "--count", "5", "--timeout", "0.2"}), 0) << err.str();
  EXPECT_EQ(out.str(), "mouse:middle\n");

  out.str("");
  fakeInputs.InterruptNextWait();
  EXPECT_EQ(Run({"watch"}), 0) << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(fakeInputs.openReaders(), 0u);
}

// The short and long reports are reported and skipped, and 0xE8 leaves nothing down. Ctrl+F1 then
// plays normally, the mouse press is lost when its interface goes, and losing both interfaces
// gives status 3.
TEST_F(CliWatch, BadReportsAreToldAndPassedOverAndAPressCutShortIsLost) {
  fakeInputs.Queue(kKeyboard, {0x01, 0, 0x3A});              // shorter than the descriptor says
  fakeInputs.Queue(kKeyboard, Bytes(9, 0));                  // longer
  fakeInputs.Queue(kKeyboard, {0, 0, 0xE8, 0, 0, 0, 0, 0});  // a usage that is no key: nothing down
  PressCtrlF1();
  fakeInputs.Queue(kMouse, kMiddle);
  fakeInputs.QueueGone(kMouse);  // pulled out mid-press
  fakeInputs.QueueGone(kKeyboard);

  EXPECT_EQ(Run({"watch"}), 3);

  EXPECT_EQ(out.str(), "ctrl+f1\n");
  EXPECT_THAT(err.str(), HasSubstr("report of 3 data bytes where the report descriptor says 8"));
  EXPECT_THAT(err.str(), HasSubstr("report of 9 data bytes"));
  EXPECT_THAT(err.str(), HasSubstr(kMouse + " went away in the middle of a press"));
  EXPECT_THAT(err.str(), HasSubstr("the foot switch was unplugged"));
}

// `status` is the exit code expected for the command line in `args` against a port whose keyboard
// fails to open with `failure`.
struct RefusalCase {
  std::string name;
  std::vector<std::string> args;
  hid::OpenFailure failure;
  int status;
  std::string message;
};

class CliWatchRefusal : public CliWatch, public ::testing::WithParamInterface<RefusalCase> {};

// A separate port replaces `fakeInputs`: its switch keyboard opens with the case's failure, and a
// vendor interface that has no keys sits beside it.
TEST_P(CliWatchRefusal, SaysWhyAndExitsWithTheStatusOfTheOtherCommands) {
  testing::FakeInputPort locked;
  locked.AddInterface(kKeyboard, testing::SimulatedFootSwitch::kIds, sim::BootKeyboardReportDescriptor(),
                      GetParam().failure);
  locked.AddInterface("footswitch/vendor-in", testing::SimulatedFootSwitch::kIds, sim::VendorReportDescriptor());
  inputs = &locked;
  EXPECT_EQ(Run(GetParam().args), GetParam().status);
  EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
  EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliWatchRefusal,
    ::testing::Values(RefusalCase{"NotPermitted", {"watch"}, hid::OpenFailure::AccessDenied, 4, "70-kestrova.rules"},
                      RefusalCase{"OtherIds",
                                  {"--vid", "1234", "watch"},
                                  hid::OpenFailure::None,
                                  3,
                                  "no keyboard or mouse interface of the foot switch 1234:2018 found"},
                      RefusalCase{"DevicePathNotAKeyboard",
                                  {"--device", "footswitch/vendor-in", "watch"},
                                  hid::OpenFailure::None,
                                  3,
                                  "at footswitch/vendor-in found"},
                      RefusalCase{"DryRun", {"--dry-run", "watch"}, hid::OpenFailure::None, 2, "--dry-run"}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return row.param.name; });

// Of the two queued presses, only the mouse's is read, and the keyboard is never opened.
TEST_F(CliWatch, DeviceReadsOnlyTheNamedInterface) {
  PressCtrlF1();
  PressMiddle();
  EXPECT_EQ(Run({"--device", kMouse, "watch", "--count", "1"}), 0) << err.str();
  EXPECT_EQ(out.str(), "mouse:middle\n");
  EXPECT_EQ(fakeInputs.opened(), std::vector<std::string>{kMouse});
}

// The profile's "Ctrl+F1" is printed as ctrl+f1, and switch 1 has no shortcut in the profile, so
// it is neither asked for nor reported.
TEST_F(CliWatch, VerifyMatchesEachAssignedSwitchAndSaysWhichDiffers) {
  const std::string profile = WriteFile("p.json", R"({"switches": {"2": "Ctrl+F1", "3": "mouse:left"}})");
  PressCtrlF1();
  PressMiddle();

  EXPECT_EQ(Run({"verify", profile, "--timeout", "1"}), 1) << err.str();

  EXPECT_THAT(out.str(), HasSubstr("press switch 2 now"));
  EXPECT_THAT(out.str(), HasSubstr("switch 2: profile ctrl+f1, played ctrl+f1: match\n"));
  EXPECT_THAT(out.str(), HasSubstr("switch 3: profile mouse:left, played mouse:middle: DIFFERS\n"));
  EXPECT_THAT(out.str(), ::testing::Not(HasSubstr("switch 1:")));
}

// The second run finds the queue used up, so switch 2 times out after 0.1 s, is reported as
// differing, and verify exits with 1.
TEST_F(CliWatch, VerifyPassesWhenAllMatchAndFailsWhenNothingComes) {
  const std::string profile = WriteFile("p.json", R"({"switches": {"2": "ctrl+f1", "3": "mouse:middle"}})");
  PressCtrlF1();
  PressMiddle();
  EXPECT_EQ(Run({"verify", profile, "--timeout", "1"}), 0) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("the switch plays the profile"));

  out.str("");
  EXPECT_EQ(Run({"verify", profile, "--timeout", "0.1"}), 1);
  EXPECT_THAT(out.str(), HasSubstr("switch 2: profile ctrl+f1, played nothing within 0.1 s: DIFFERS"));
}

}  // namespace
}  // namespace kestrova::cli
