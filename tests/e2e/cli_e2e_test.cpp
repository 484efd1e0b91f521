// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli against kestrova-sim on the real kernel: the program is run
// as its own process, over the real hidraw backend, and what reached the
// simulated switch is checked byte for byte.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "argument_list.h"
#include "sim_process.h"
#include "uhid_access.h"

namespace kestrova::e2e {
namespace {

struct ProgramRun {
  int status = -1;     // exit status; -1 when it did not exit normally
  std::string output;  // standard output and standard error together
};

// The user the access-denied case runs as: not root, no groups.
uid_t PlainUser() {
  const char* user = std::getenv("KESTROVA_E2E_USER");
  return static_cast<uid_t>(user != nullptr ? std::strtoul(user, nullptr, 10) : 65534);
}

ProgramRun RunCliProgram(const std::vector<std::string>& args, bool asPlainUser = false) {
  ArgumentList argv({KESTROVA_CLI_PATH}, args);
  const uid_t user = PlainUser();

  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(output[1], STDERR_FILENO);
    if (asPlainUser) {
      ::setgroups(0, nullptr);
      ::syscall(SYS_setresgid, user, user, user);
      ::syscall(SYS_setresuid, user, user, user);
    }
    ::execv(argv.program(), argv.data());
    ::_exit(127);
  }
  ::close(output[1]);
  ProgramRun run;
  char buffer[4096];
  for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) {
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(output[0]);
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

// The switch as it shows itself: a keyboard, then the configuration
// interface (index 1), both under 2704:2018.
class CliOnSimulatedSwitch : public ::testing::Test {
 protected:
  static constexpr std::size_t kVendor = 1;

  void SetUp() override { KESTROVA_REQUIRE_UHID(); }

  void TearDown() override {
    if (HasFailure() && sim) std::cerr << "last simulator events:\n" << sim->Tail(40);
  }

  void StartSimulator(const std::vector<std::string>& args = {"--interface", "keyboard", "--interface", "vendor"}) {
    sim = std::make_unique<SimProcess>(args);
    ASSERT_TRUE(sim->running()) << "kestrova-sim did not start";
    ASSERT_EQ(sim->WaitForNodes(2).size(), 2u) << "kestrova-sim did not announce its nodes\n" << sim->Tail(20);
  }

  // The reports that reached the configuration interface since `mark`,
  // once the simulator has read everything written so far; the keyboard
  // must have received none.
  std::vector<std::string> ReportsSince(std::size_t mark) {
    records = sim->DumpRecords();
    EXPECT_TRUE(sim->OutputsOf(0, mark).empty()) << "a report went to the keyboard interface";
    return sim->OutputsOf(kVendor, mark);
  }

  std::unique_ptr<SimProcess> sim;
  std::vector<std::string> records;
};

TEST_F(CliOnSimulatedSwitch, KeyAssignmentArrivesAsThreeExactReports) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  const std::size_t mark = sim->Mark();

  const ProgramRun run = RunCliProgram({"assign", "3", "ctrl+shift+f5", "--delay", "300", "--long-press"});

  EXPECT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> expected = {"00 AA 01 08 03 3E 00 00 00", "00 AA 01 7C 79 01 01 2C 00",
                                             "00 AA 01 78 79 01 01 00 00"};
  EXPECT_EQ(ReportsSince(mark), expected);
  ASSERT_EQ(records.size(), 32u);
  EXPECT_EQ(records[2], "01 03 3E 00 00");
}

TEST_F(CliOnSimulatedSwitch, MouseAssignmentArrivesAsOneReport) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  const std::size_t mark = sim->Mark();

  const ProgramRun run = RunCliProgram({"assign", "1", "mouse:right"});

  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReportsSince(mark), std::vector<std::string>{"00 AA 02 00 FE 02 00 00 00"});
}

TEST_F(CliOnSimulatedSwitch, AProfileLeavesTheSwitchHoldingExactlyWhatItSays) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  ASSERT_EQ(RunCliProgram({"assign", "4", "z"}).status, 0);  // stale, and left out of the profile
  const std::string profile = ::testing::TempDir() + "/kestrova-e2e-profile.json";
  std::ofstream(profile) << R"({"switches": {"1": "ctrl+c", "2": "ctrl+v", "3": "mouse:left"},
      "delay": 300, "long_press": true, "play_mode": "single", "power_on": false})";

  const ProgramRun run = RunCliProgram({"apply", profile});

  EXPECT_EQ(run.status, 0) << run.output;
  ReportsSince(0);
  ASSERT_EQ(records.size(), 32u);
  EXPECT_EQ(records[0], "01 01 06 00 00");
  EXPECT_EQ(records[1], "01 01 19 00 00");
  EXPECT_EQ(records[2], "02 FE 01 00 00");
  EXPECT_EQ(records[3], "01 FF FF FF FF");
  EXPECT_EQ(records[30], "01 79 01 01 00");
  EXPECT_EQ(records[31], "01 00 00 01 2C");
}

TEST_F(CliOnSimulatedSwitch, BadSwitchOrKeyWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  const std::size_t mark = sim->Mark();

  const ProgramRun badSwitch = RunCliProgram({"assign", "5", "ctrl+c"});
  const ProgramRun badKey = RunCliProgram({"assign", "1", "ctrl+nokey"});

  EXPECT_EQ(badSwitch.status, 2) << badSwitch.output;
  EXPECT_NE(badSwitch.output.find("the switches are 1 to 4"), std::string::npos) << badSwitch.output;
  EXPECT_EQ(badKey.status, 2) << badKey.output;
  EXPECT_NE(badKey.output.find("unknown key 'nokey'"), std::string::npos) << badKey.output;
  EXPECT_TRUE(ReportsSince(mark).empty());
  EXPECT_EQ(sim->Count("open 1", mark), 0u) << "the configuration interface was opened";
}

TEST_F(CliOnSimulatedSwitch, NoDeviceIsStatus3) {
  const ProgramRun run = RunCliProgram({"assign", "1", "a"});

  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_NE(run.output.find("no foot switch 2704:2018 found"), std::string::npos) << run.output;
}

TEST_F(CliOnSimulatedSwitch, ANodeTheUserMayNotOpenIsStatus4WithTheFix) {
  // The nodes keep the kernel's mode: root's only.
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  const std::size_t mark = sim->Mark();

  const ProgramRun run = RunCliProgram({"assign", "1", "a"}, /*asPlainUser=*/true);

  EXPECT_EQ(run.status, 4) << run.output;
  EXPECT_NE(run.output.find("70-kestrova.rules"), std::string::npos) << run.output;
  EXPECT_TRUE(ReportsSince(mark).empty());
}

}  // namespace
}  // namespace kestrova::e2e
