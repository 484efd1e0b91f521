// SPDX-License-Identifier: GPL-3.0-or-later
// What the simulated switch plays, read back by kestrova-cli on the real
// kernel: watch prints each press as assign takes it, verify compares a
// profile with what the switch plays, and an unprivileged user reads the
// switch only where its nodes let it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli_process.h"
#include "sim_process.h"
#include "uhid_access.h"

namespace kestrova::e2e {
namespace {

// The switch as it shows itself here: configuration interface, boot
// keyboard, three-button mouse, under 2704:2018.
class CliPlayedOnSimulatedSwitch : public ::testing::Test {
 protected:
  void SetUp() override { KESTROVA_REQUIRE_UHID(); }

  void TearDown() override {
    if (HasFailure() && sim) std::cerr << "last simulator events:\n" << sim->Tail(40);
    for (const std::string& file : files_) ::unlink(file.c_str());
  }

  // `nodeMode` (octal, such as "0666") on every node, as the installed udev
  // rule gives the seat's user; empty keeps the kernel's root-only mode.
  void StartSimulator(const std::string& nodeMode = "") {
    const std::string mode = nodeMode.empty() ? "" : ":" + nodeMode;
    sim = std::make_unique<SimProcess>(std::vector<std::string>{"--interface", "vendor" + mode, "--interface",
                                                                "keyboard" + mode, "--interface", "mouse" + mode});
    ASSERT_TRUE(sim->running()) << "kestrova-sim did not start";
    ASSERT_EQ(sim->WaitForNodes(3).size(), 3u) << "kestrova-sim did not announce its nodes\n" << sim->Tail(20);
  }

  void Assign(const std::string& switchNumber, const std::string& shortcut) {
    const ProgramRun run = CliProcess({"assign", switchNumber, shortcut}).Finish(kSimWait);
    ASSERT_EQ(run.status, 0) << run.output;
  }

  // True once watch has opened the switch's interfaces and waits: a report
  // sent before that would reach no reader.
  static bool Watching(CliProcess& watch) { return watch.WaitForOutput("watching the foot switch", kSimWait); }

  std::string ProfileFile(const std::string& json) {
    char path[] = "/tmp/kestrova-e2e-profile-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return {};
    ::close(fd);
    std::ofstream(path) << json;
    files_.emplace_back(path);
    return path;
  }

  std::unique_ptr<SimProcess> sim;

 private:
  std::vector<std::string> files_;
};

TEST_F(CliPlayedOnSimulatedSwitch, WatchPrintsWhatSwitches2And3PlayAsAssignTakesIt) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  ASSERT_NO_FATAL_FAILURE(Assign("2", "ctrl+f1"));
  ASSERT_NO_FATAL_FAILURE(Assign("3", "mouse:middle"));

  CliProcess watch({"watch", "--count", "2", "--timeout", "60"});
  ASSERT_TRUE(Watching(watch)) << watch.output();
  sim->Send("press 2");
  sim->Send("press 3");
  const ProgramRun run = watch.Finish(kSimWait);

  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.output.ends_with("; Ctrl+C ends\nctrl+f1\nmouse:middle\n")) << run.output;
  EXPECT_TRUE(sim->WaitFor("input 1 keyboard 01 00 3A 00 00 00 00 00")) << "the simulator's own account";
}

TEST_F(CliPlayedOnSimulatedSwitch, TheSeatsUserWatchesWhereTheRuleLetsItAndIsToldTheFixWhereNot) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator("0666"));
  ASSERT_NO_FATAL_FAILURE(Assign("2", "ctrl+f1"));
  CliProcess watch({"watch", "--count", "1", "--timeout", "60"}, /*asPlainUser=*/true);
  ASSERT_TRUE(Watching(watch)) << watch.output();
  sim->Send("press 2");
  const ProgramRun allowed = watch.Finish(kSimWait);
  EXPECT_EQ(allowed.status, 0) << allowed.output;
  EXPECT_TRUE(allowed.output.ends_with("; Ctrl+C ends\nctrl+f1\n")) << allowed.output;

  sim.reset();
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  const ProgramRun refused = CliProcess({"watch", "--count", "1"}, /*asPlainUser=*/true).Finish(kSimWait);
  EXPECT_EQ(refused.status, 4) << refused.output;
  EXPECT_NE(refused.output.find("70-kestrova.rules"), std::string::npos) << refused.output;
}

TEST_F(CliPlayedOnSimulatedSwitch, CtrlCEndsWatchCleanly) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  CliProcess watch({"watch"});
  ASSERT_TRUE(Watching(watch)) << watch.output();
  watch.Signal(SIGINT);
  const ProgramRun run = watch.Finish(kSimWait);
  EXPECT_EQ(run.status, 0) << "ended by itself, not by the signal: " << run.output;
}

struct VerifyCase {
  std::string name;
  std::string verifiedProfile;
  int status;
  std::string line;  // a line verify must print
};

class VerifyAfterApply : public CliPlayedOnSimulatedSwitch, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(VerifyAfterApply, ComparesEachAssignedSwitchWithWhatItPlays) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  const std::string applied = ProfileFile(R"({"switches": {"2": "ctrl+f1", "3": "mouse:middle"}})");
  const ProgramRun apply = CliProcess({"apply", applied}).Finish(kSimWait);
  ASSERT_EQ(apply.status, 0) << apply.output;

  CliProcess verify({"verify", ProfileFile(GetParam().verifiedProfile), "--timeout", "60"});
  for (const char* number : {"2", "3"}) {
    ASSERT_TRUE(verify.WaitForOutput(std::string("press switch ") + number + " now", kSimWait)) << verify.output();
    sim->Send(std::string("press ") + number);
  }
  const ProgramRun run = verify.Finish(kSimWait);

  EXPECT_EQ(run.status, GetParam().status) << run.output;
  EXPECT_NE(run.output.find(GetParam().line + "\n"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, VerifyAfterApply,
    ::testing::Values(VerifyCase{"TheSameProfile", R"({"switches": {"2": "ctrl+f1", "3": "mouse:middle"}})", 0,
                                 "switch 3: profile mouse:middle, played mouse:middle: match"},
                      VerifyCase{"OneSwitchDiffers", R"({"switches": {"2": "ctrl+f1", "3": "mouse:left"}})", 1,
                                 "switch 3: profile mouse:left, played mouse:middle: DIFFERS"}),
    [](const ::testing::TestParamInfo<VerifyCase>& row) { return row.param.name; });

}  // namespace
}  // namespace kestrova::e2e
