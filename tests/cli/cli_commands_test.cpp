// SPDX-License-Identifier: GPL-3.0-or-later
// The program's commands over the fake port: the reports that reach the
// switch, the pauses between them and the exit statuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace kestrova::cli {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Record = device::SwitchModel::Record;

// One command line with what it must produce: the reports in order, as hex with the leading 00
// byte in front of the seven frame bytes, and the pauses in milliseconds between them.
struct CommandCase {
  std::vector<std::string> args;
  std::vector<std::string> reports;
  std::vector<int> pauses;
};
// Lets gtest print a failing case as its command line instead of the struct's raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << arg << ' ';
}

class CliCommandTest : public CliOnFakePort, public ::testing::WithParamInterface<CommandCase> {};

// Each command must exit 0, write its exact reports, send them only to the vendor interface, wait
// the listed pauses and print nothing to standard error. The two size counts differ if any report
// went to another interface.
TEST_P(CliCommandTest, WritesItsReportsToTheConfigurationInterfaceWithItsPauses) {
  const CommandCase& c = GetParam();

  EXPECT_EQ(Run(c.args), 0) << err.str();

  EXPECT_THAT(VendorReports(), ElementsAreArray(c.reports));
  EXPECT_EQ(port.writes().size(), c.reports.size()) << "a report went to another interface";
  EXPECT_THAT(pauses, ElementsAreArray(c.pauses));
  EXPECT_THAT(err.str(), IsEmpty());
}

// A key takes three frames with two pauses of 50 ms. Switch 4 gives 0C in the third byte, 4 × 4 −
// 4. The delay is written big-endian: 300 = 01 2C, 65535 = FF FF. "--long-press" sets the byte
// before the delay to 01. Raw input may be lower case or padded with spaces and comes out in upper
// case.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliCommandTest,
    ::testing::Values(
        // A key: the window's three frames, 50 ms apart.
        CommandCase{{"assign", "2", "ctrl+f1"},
                    {"00 AA 01 04 01 3A 00 00 00", "00 AA 01 7C 79 01 00 00 00", "00 AA 01 78 79 01 00 00 00"},
                    {50, 50}},
        CommandCase{{"assign", "4", "Shift+Rwin+usage:0x68", "--delay", "300", "--long-press"},
                    {"00 AA 01 0C 82 68 00 00 00", "00 AA 01 7C 79 01 01 2C 00", "00 AA 01 78 79 01 01 00 00"},
                    {50, 50}},
        // A mouse click: one frame, no pause.
        CommandCase{{"assign", "1", "mouse:right"}, {"00 AA 02 00 FE 02 00 00 00"}, {}},
        CommandCase{{"assign", "3", "mouse:middle"}, {"00 AA 02 08 FE 04 00 00 00"}, {}},
        CommandCase{{"delay", "65535"}, {"00 AA 01 7C 79 01 FF FF 00", "00 AA 01 78 79 01 00 00 00"}, {50}},
        CommandCase{{"playback", "single"}, {"00 AA 01 7C 00 00 00 00 00"}, {}},
        CommandCase{{"playback", "loop", "--power-on"}, {"00 AA 01 7C 79 01 00 00 00"}, {}},
        CommandCase{{"raw", "aa 01 0c 00 29 00 00"}, {"00 AA 01 0C 00 29 00 00 00"}, {}},
        CommandCase{
            {"--vid", "2704", "--pid", " 2018 ", "raw", "AA 02 04 FE 01 00 00"}, {"00 AA 02 04 FE 01 00 00 00"}, {}}));

// Assigns a key first so the clear runs on a switch that has been written to. The earlier writes
// are counted and left out, leaving exactly 32 clear reports.
TEST_F(CliOnFakePort, ClearWritesEveryRecordInOrderWithoutPauses) {
  ASSERT_EQ(Run({"assign", "1", "a"}), 0);
  port.TakeCalls();
  const std::size_t before = port.writes().size();

  EXPECT_EQ(Run({"clear", "--yes"}), 0) << err.str();

  const std::vector<std::string> reports = VendorReports();
  ASSERT_EQ(reports.size() - before, 32u);
  // Clear frames walk the records in order, with the third byte at record × 4: 00 for record 0, 0C
  // for record 3, 7C for record 31.
  EXPECT_EQ(reports[before], "00 AA 01 00 FF FF FF FF 00");
  EXPECT_EQ(reports[before + 3], "00 AA 01 0C FF FF FF FF 00");
  EXPECT_EQ(reports.back(), "00 AA 01 7C FF FF FF FF 00");
  for (std::size_t record = 0; record < 32; ++record) {
    EXPECT_EQ(footSwitch.model().record(record), (Record{0xFF, 0xFF, 0xFF, 0xFF})) << record;
  }
  // The two pauses are from the earlier assign; the 32 clear writes add none.
  EXPECT_THAT(pauses, ElementsAre(50, 50)) << "the clear itself pauses nowhere";
}

// Apply first clears the switch, then writes the profile, so switch 3, which the profile leaves
// out, ends up empty. The count is 32 clear frames + 3 + 3 for the two keys + 1 mouse frame = 39.
TEST_F(CliOnFakePort, ApplyLeavesTheDeviceHoldingExactlyTheProfile) {
  // Something stale in switch 3, which the profile leaves out.
  ASSERT_EQ(Run({"assign", "3", "ctrl+z"}), 0);
  const std::string profile = WriteFile("full.json", R"({"switches": {"1": "ctrl+c", "2": "ctrl+v", "4": "mouse:left"},
      "delay": 300, "long_press": true})");

  EXPECT_EQ(Run({"apply", profile}), 0) << err.str();

  const device::SwitchModel& model = footSwitch.model();
  EXPECT_EQ(model.record(0), (Record{0x01, 0x06, 0x00, 0x00}));
  EXPECT_EQ(model.record(1), (Record{0x01, 0x19, 0x00, 0x00}));
  EXPECT_EQ(model.record(2), (Record{0xFF, 0xFF, 0xFF, 0xFF})) << "a switch left out holds nothing";
  EXPECT_EQ(model.record(3), (Record{0xFE, 0x01, 0x00, 0x00}));
  EXPECT_EQ(model.command(3), 0x02);
  // Record 30 gets the long-press flag; record 31 holds power-on run, loop play and the delay 01
  // 2C = 300.
  EXPECT_EQ(model.record(30), (Record{0x79, 0x01, 0x01, 0x00}));  // long press
  EXPECT_EQ(model.record(31), (Record{0x79, 0x01, 0x01, 0x2C}));  // power-on run, loop, 300 ms
  // The clear, two keys of three frames, the mouse click; play mode and
  // power-on are what the key-delay frame carries, so no frame follows.
  EXPECT_EQ(VendorReports().back(), "00 AA 02 0C FE 01 00 00 00");
  EXPECT_THAT(out.str(), HasSubstr("profile " + profile + " written (39 frames written to footswitch/vendor)"));
}

// When the play mode or power-on run differ from the 79 01 that the key-delay frame writes, one
// more frame rewrites all of record 31 last, after a 50 ms pause. Record 30 always ends as 79 01
// 00 00.
TEST_F(CliOnFakePort, ApplyWritesTheWholeSettingsRecordLastWhenPlayModeOrPowerOnDiffer) {
  struct Case {
    const char* json;
    const char* lastReport;
    Record settings;
  };
  const Case cases[] = {
      {R"({"switches": {"1": "a"}, "delay": 300, "play_mode": "single"})", "00 AA 01 7C 79 00 01 2C 00",
       Record{0x79, 0x00, 0x01, 0x2C}},
      {R"({"switches": {"1": "a"}, "delay": 300, "power_on": false})", "00 AA 01 7C 00 01 01 2C 00",
       Record{0x00, 0x01, 0x01, 0x2C}},
      // No key in the profile: the delay and long press are written on their own.
      {R"({"switches": {"2": "mouse:right"}, "delay": 5, "play_mode": "single", "power_on": false})",
       "00 AA 01 7C 00 00 00 05 00", Record{0x00, 0x00, 0x00, 0x05}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // pauses is cleared per case so back() belongs to this run; reports build up across cases, so
    // only the last one is checked.
    pauses.clear();
    ASSERT_EQ(Run({"apply", WriteFile("settings.json", c.json)}), 0) << err.str();
    EXPECT_EQ(VendorReports().back(), c.lastReport);
    EXPECT_EQ(footSwitch.model().record(31), c.settings);
    EXPECT_EQ(footSwitch.model().record(30), (Record{0x79, 0x01, 0x00, 0x00}));
    EXPECT_EQ(pauses.back(), 50) << "the last frame follows a pause";
  }
}

// A profile whose only switch is a mouse click still gets the delay frame and the record 30 frame:
// 32 clear frames + 1 mouse frame + 2 = 35. 40000 is written as 9C 40.
TEST_F(CliOnFakePort, ApplyOfAProfileWithoutKeysStillWritesDelayAndLongPress) {
  const std::string profile = WriteFile("mouse.json", R"({"switches": {"1": "mouse:left"}, "delay": 40000})");

  ASSERT_EQ(Run({"apply", profile}), 0) << err.str();

  const std::vector<std::string> reports = VendorReports();
  ASSERT_EQ(reports.size(), 32u + 3u);
  EXPECT_THAT(std::vector<std::string>(reports.end() - 3, reports.end()),
              ElementsAre("00 AA 02 00 FE 01 00 00 00", "00 AA 01 7C 79 01 9C 40 00", "00 AA 01 78 79 01 00 00 00"));
  EXPECT_THAT(pauses, ElementsAre(50, 50, 50));
}

// Each bad argument or profile ends with status 2 and a message, before the port is listed, opened
// or written. Examples: "01" is rejected as a switch, 65536 is one past the largest delay, and a
// mouse click may not take a delay.
TEST_F(CliOnFakePort, BadInputEndsWithStatus2BeforeAnythingIsOpened) {
  const std::string badJson = WriteFile("bad.json", R"({"switches": {"1": "ctrl+c")");
  const std::string unknownMember = WriteFile("unknown.json", R"({"switches": {}, "colour": "red"})");
  const std::string badDelay = WriteFile("delay.json", R"({"delay": 70000})");
  const std::string badKey = WriteFile("key.json", R"({"switches": {"1": "ctrl+q", "2": "hyper+a"}})");
  const std::vector<std::vector<std::string>> cases = {
      {"assign", "5", "a"},
      {"assign", "0", "a"},
      {"assign", "01", "a"},
      {"assign", "two", "a"},
      {"assign", "1", "ctrl+nokey"},
      {"assign", "1", "hyper+a"},
      {"assign", "1", "mouse:left", "--delay", "5"},
      {"assign", "1", "a", "--delay", "65536"},
      {"assign", "1"},
      {"delay", "-1"},
      {"delay", "1.5"},
      {"playback", "twice"},
      {"clear"},
      {"raw", "AA 01 04"},
      {"raw", "AA 01 04 01 3A 00 0G"},
      {"raw", "AA0104013A0000"},
      {"apply", badJson},
      {"apply", unknownMember},
      {"apply", badDelay},
      {"apply", badKey},
      {"apply", ::testing::TempDir() + "/missing.json"},
      {"--vid", "xyz", "assign", "1", "a"},
      {"--pid", "12345", "assign", "1", "a"},
      {"--dry-run", "list"},
      {"fly"},
      {},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    // Standard error is emptied before each case, so each case's check sees only its own message.
    err.str("");
    EXPECT_EQ(Run(args), 2);
    EXPECT_THAT(err.str(), Not(IsEmpty()));
  }
  EXPECT_THAT(port.calls(), IsEmpty()) << "nothing may be listed, opened or written";
}

// The message names the faulty value and, for a profile, the switch whose entry is at fault.
TEST_F(CliOnFakePort, ErrorMessagesNameTheProblem) {
  const std::string badKey = WriteFile("key.json", R"({"switches": {"1": "ctrl+q", "2": "hyper+a"}})");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"assign", "5", "a"}, "bad switch '5': the switches are 1 to 4"},
      {{"assign", "1", "ctrl+nokey"}, "unknown key 'nokey'"},
      {{"apply", badKey}, "switch \"2\": unknown modifier 'hyper'"},
      {{"clear"}, "add --yes"},
  };
  for (const Case& c : cases) {
    err.str("");
    EXPECT_EQ(Run(c.args), 2);
    EXPECT_THAT(err.str(), HasSubstr(c.message));
  }
}

// With --dry-run, each frame is printed as seven upper-case bytes, without the leading 00. The
// port is never touched and no pause is taken.
TEST_F(CliOnFakePort, DryRunPrintsEachFrameAndOpensNothing) {
  EXPECT_EQ(Run({"--dry-run", "assign", "2", "ctrl+f1"}), 0);
  EXPECT_EQ(Run({"--dry-run", "raw", "aa 02 0c fe 04 00 00"}), 0);

  EXPECT_EQ(out.str(),
            "AA 01 04 01 3A 00 00\n"
            "AA 01 7C 79 01 00 00\n"
            "AA 01 78 79 01 00 00\n"
            "AA 02 0C FE 04 00 00\n");
  EXPECT_THAT(port.calls(), IsEmpty());
  EXPECT_THAT(pauses, IsEmpty());
}

// Even with no switch plugged in, a dry run prints all 36 frames: 32 clear + mouse + delay +
// record 30 + the settings record for single play (79 00 ...).
TEST_F(CliOnFakePort, DryRunOfAProfileWorksWithoutADevice) {
  footSwitch.UnplugFrom(port);
  const std::string profile = WriteFile("dry.json", R"({"switches": {"4": "mouse:left"}, "play_mode": "single"})");

  EXPECT_EQ(Run({"--dry-run", "apply", profile}), 0) << err.str();

  std::vector<std::string> lines;
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 32u + 4u);
  EXPECT_EQ(lines.front(), "AA 01 00 FF FF FF FF");
  EXPECT_THAT(
      std::vector<std::string>(lines.end() - 4, lines.end()),
      ElementsAre("AA 02 0C FE 01 00 00", "AA 01 7C 79 01 00 00", "AA 01 78 79 01 00 00", "AA 01 7C 79 00 00 00"));
  EXPECT_THAT(port.calls(), IsEmpty());
}

// No matching device ends with status 3, and the message names the ids it looked for.
TEST_F(CliOnFakePort, NoDeviceIsStatus3) {
  footSwitch.UnplugFrom(port);

  EXPECT_EQ(Run({"assign", "1", "a"}), 3);

  EXPECT_THAT(err.str(), HasSubstr("no foot switch 2704:2018 found"));
  EXPECT_THAT(port.writes(), IsEmpty());
}

// A device with other ids is not used: the command ends with status 3 and writes nothing.
TEST_F(CliOnFakePort, OtherIdsAreNotTheDevice) {
  EXPECT_EQ(Run({"--vid", "1234", "assign", "1", "a"}), 3);
  EXPECT_THAT(port.writes(), IsEmpty());
}

// An interface that refuses to open ends with status 4. On Linux the message includes the udev
// rule line and the reload command; on Windows it mentions no udev.
TEST_F(CliOnFakePort, AccessDeniedIsStatus4WithTheUdevRuleInTheMessage) {
  port.interfaceAt(footSwitch.vendorPath()).openFailure = hid::OpenFailure::AccessDenied;

  EXPECT_EQ(Run({"assign", "1", "a"}), 4);

#ifdef _WIN32
  // Windows has no udev rule to install.
  EXPECT_THAT(err.str(), HasSubstr("2704:2018 is there, but Windows refused this user access to it"));
  EXPECT_THAT(err.str(), Not(HasSubstr("udev")));
#else
  EXPECT_THAT(err.str(), HasSubstr("may not open it"));
  EXPECT_THAT(err.str(), HasSubstr("70-kestrova.rules"));
  EXPECT_THAT(err.str(), HasSubstr(R"(ATTRS{idVendor}=="2704", ATTRS{idProduct}=="2018", TAG+="uaccess")"));
  EXPECT_THAT(err.str(), HasSubstr("udevadm control --reload"));
#endif
  EXPECT_THAT(port.writes(), IsEmpty());
}

// The first failed write ends with status 1, and the frames after it are not tried. The message
// names the failed frame and also the last of the three frames, which was never sent.
TEST_F(CliOnFakePort, AFailedWriteIsStatus1AndTheRestIsNotSent) {
  port.interfaceAt(footSwitch.vendorPath()).writesFail = true;

  EXPECT_EQ(Run({"assign", "2", "ctrl+f1"}), 1);

  EXPECT_EQ(port.writes().size(), 1u) << "only the first frame was tried";
  EXPECT_THAT(err.str(), HasSubstr("not written to footswitch/vendor: AA 01 04 01 3A 00 00"));
  EXPECT_THAT(err.str(), HasSubstr("AA 01 78 79 01 00 00"));
  EXPECT_THAT(out.str(), IsEmpty());
}

// --device picks one interface by its path. Record 0 of the second switch gets 00 05 00 00 for "b"
// with no modifier. A path that matches nothing ends with status 3.
TEST_F(CliOnFakePort, DeviceOptionPicksOneOfTwoSwitches) {
  testing::SimulatedFootSwitch second("second");
  second.PlugInto(port);

  EXPECT_EQ(Run({"--device", second.vendorPath(), "assign", "1", "b"}), 0) << err.str();
  EXPECT_EQ(Run({"--device", "nowhere", "assign", "1", "b"}), 3);

  EXPECT_EQ(second.model().record(0), (Record{0x00, 0x05, 0x00, 0x00}));
  EXPECT_EQ(footSwitch.model().command(0), 0x00) << "the first switch got nothing";
}

// Each interface with the switch's ids is listed with what happens to it; "other-device" has
// different ids and is not listed. Listing opens nothing for writing and leaves no handle open.
TEST_F(CliOnFakePort, ListShowsEachInterfaceWhetherItOpensAndWhichIsUsed) {
  testing::FakeInterface denied;
  denied.path = "denied";
  denied.ids = testing::SimulatedFootSwitch::kIds;
  denied.idsWithoutOpening = testing::SimulatedFootSwitch::kIds;
  denied.openFailure = hid::OpenFailure::AccessDenied;
  port.Plug(denied);
  testing::FakeInterface other;
  other.path = "other-device";
  other.ids = {0x1234, 0x5678};
  other.idsWithoutOpening = other.ids;
  port.Plug(other);

  EXPECT_EQ(Run({"list"}), 0) << err.str();

  EXPECT_EQ(out.str(),
            "footswitch/keyboard  keyboard or mouse only: passed over\n"
            "footswitch/vendor  opens  <- used\n"
            "denied  does not open: permission denied\n");
  EXPECT_THAT(port.writes(), IsEmpty());
  EXPECT_EQ(port.openHandleCount(), 0u);
}

// When the only usable interface is refused, list still prints it but ends with status 4 and the
// same advice as a refused open.
TEST_F(CliOnFakePort, ListWithOnlyADeniedInterfaceIsStatus4) {
  port.interfaceAt(footSwitch.vendorPath()).openFailure = hid::OpenFailure::AccessDenied;

  EXPECT_EQ(Run({"list"}), 4);

  EXPECT_THAT(out.str(), HasSubstr("footswitch/vendor  does not open: permission denied\n"));
#ifdef _WIN32
  EXPECT_THAT(err.str(), HasSubstr("Windows refused this user access"));
#else
  EXPECT_THAT(err.str(), HasSubstr("70-kestrova.rules"));
#endif
}

// validate reads and checks a profile without using the port. A 5 MiB file (5 << 20 bytes) is
// rejected by its size, above 65536 bytes, before its contents are read.
TEST_F(CliOnFakePort, ValidateChecksAProfileWithoutTouchingADevice) {
  const std::string good = WriteFile("good.json", R"({"switches": {"1": "ctrl+c", "3": "mouse:left"}, "delay": 300})");
  const std::string bad = WriteFile("bad-delay.json", R"({"switches": {"1": "ctrl+c"}, "delay": 65536})");

  const std::string huge = WriteFile("huge.json", std::string(std::size_t{5} << 20, '['));

  EXPECT_EQ(Run({"validate", good}), 0);
  EXPECT_EQ(Run({"validate", bad}), 2);
  EXPECT_EQ(Run({"validate", huge}), 2);

  EXPECT_THAT(out.str(), HasSubstr(good + ": valid profile\n  switch 1: ctrl+c\n  switch 2: (empty)\n"));
  EXPECT_THAT(err.str(), HasSubstr("\"delay\" 65536 is out of range"));
  EXPECT_THAT(err.str(), HasSubstr(huge + ": larger than any profile can be (more than 65536 bytes)"));
  EXPECT_THAT(port.calls(), IsEmpty());
}

// A profile kept under a name in other scripts: read, written and named
// exactly as given, in UTF-8 (Windows reads such a name only in wide text).
TEST_F(CliOnFakePort, AProfileUnderANonAsciiNameIsReadAndNamedAsGiven) {
  // The name is stored as UTF-8 bytes, and the messages must repeat those bytes unchanged. The
  // apply writes 01 3A 00 00 into record 1 for ctrl+f1 on switch 2.
  const std::string profile =
      WriteFile("p\xC3\xA9 \xCE\xA9 \xE5\xBC\x80\xE5\x85\xB3.json", R"({"switches": {"2": "ctrl+f1"}})");
  const std::string missing = profile + ".gone";

  EXPECT_EQ(Run({"validate", profile}), 0) << err.str();
  EXPECT_EQ(Run({"apply", profile}), 0) << err.str();
  EXPECT_EQ(Run({"validate", missing}), 2);

  EXPECT_THAT(out.str(), HasSubstr(profile + ": valid profile\n  switch 1: (empty)\n  switch 2: ctrl+f1\n"));
  EXPECT_THAT(out.str(), HasSubstr("profile " + profile + " written"));
  EXPECT_EQ(footSwitch.model().record(1), (Record{0x01, 0x3A, 0x00, 0x00}));
  EXPECT_THAT(err.str(), HasSubstr("cannot read the profile " + missing + "\n"));
}

// Help and version print to standard output, end with status 0 and never touch the port.
TEST_F(CliOnFakePort, HelpAndVersionEndWithStatus0) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_THAT(out.str(), HasSubstr("kp7"));
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_THAT(out.str(), HasSubstr("kestrova-cli "));
  EXPECT_THAT(port.calls(), IsEmpty());
}

}  // namespace
}  // namespace kestrova::cli
