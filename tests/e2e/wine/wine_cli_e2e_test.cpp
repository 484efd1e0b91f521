// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli.exe under wine, on the Linux kernel through wine's HID bus
// and hidraw, against kestrova-sim shown as a real switch shows itself: a
// boot keyboard, then the configuration interface, under the same IDs. The
// program is run as its own process; its output is printed for the record
// and the reports are checked where they arrive, at the device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ctrl_f1_road.h"
#include "sim_process.h"
#include "switch_with_a_keyboard.h"
#include "uhid_access.h"
#include "wine_program.h"

namespace kestrova::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Under emulation a wine program takes most of a minute to start.
constexpr std::chrono::seconds kRunBound{240};
// Wine's HID bus learns of the simulated interfaces from udev, a little
// after the kernel shows them.
constexpr std::chrono::seconds kListedBound{120};
constexpr std::size_t kKeyboard = 0;
constexpr std::size_t kVendor = 1;

struct CliRun {
  std::optional<int> status;
  std::string output;  // standard output and standard error together
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class KestrovaCliExeUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    KESTROVA_REQUIRE_UHID();
    const char* exe = std::getenv("KESTROVA_WIN_CLI");
    ASSERT_TRUE(exe != nullptr && *exe != '\0') << "KESTROVA_WIN_CLI names no kestrova-cli.exe";
    exe_ = exe;
    sim_ = SwitchWithAKeyboard();
    ASSERT_NE(sim_, nullptr);
  }

  void TearDown() override {
    if (HasFailure() && sim_) std::cerr << "last simulator events:\n" << sim_->Tail(40);
  }

  CliRun Run(const std::vector<std::string>& args) const {
    const std::string log = "/tmp/kestrova-cli-exe.log";
    CliRun run;
    {
      WineProgram program(exe_, args, log);
      run.status = program.WaitForExit(kRunBound);
    }
    std::ifstream file(log, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(file), {});
    std::cout << "$ kestrova-cli.exe";
    for (const std::string& arg : args) std::cout << ' ' << arg;
    std::cout << "   (exit status " << (run.status ? std::to_string(*run.status) : "none") << ")\n" << run.output;
    return run;
  }

  // `list` run until it shows both interfaces, one in use: wine's HID bus
  // shows the switch a little after the kernel does, one interface at a time.
  CliRun ListOnceTheSwitchIsThere() const {
    const auto start = Clock::now();
    for (;;) {
      CliRun run = Run({"list"});
      if ((run.status == 0 && Lines(run.output).size() == 2) || Clock::now() - start > kListedBound) return run;
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }

  std::string exe_;
  SimProcess* sim_ = nullptr;
};

TEST_F(KestrovaCliExeUnderWine, ListShowsTheConfigurationInterfaceInUseAndPassesOverTheKeyboard) {
  const std::size_t mark = sim_->Mark();
  const CliRun run = ListOnceTheSwitchIsThere();
  ASSERT_EQ(run.status, 0) << run.output;

  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 2u) << "one line for each interface of the switch:\n" << run.output;
  int used = 0;
  int passedOver = 0;
  for (const std::string& line : lines) {
    used += EndsWith(line, "  opens  <- used") ? 1 : 0;
    passedOver += EndsWith(line, "  keyboard or mouse only: passed over") ? 1 : 0;
  }
  EXPECT_EQ(used, 1) << run.output;
  EXPECT_EQ(passedOver, 1) << run.output;
  sim_->DumpRecords();
  EXPECT_TRUE(sim_->OutputsOf(kKeyboard, mark).empty() && sim_->OutputsOf(kVendor, mark).empty())
      << "list wrote a report";
}

TEST_F(KestrovaCliExeUnderWine, AssignCtrlF1ToSwitch2IsTheThreeReportsOfTheRoadAtTheConfigurationInterface) {
  ASSERT_EQ(ListOnceTheSwitchIsThere().status, 0);
  const std::size_t mark = sim_->Mark();

  const CliRun run = Run({"assign", "2", "ctrl+f1"});

  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("switch 2: ctrl+f1 (3 frames written to "), std::string::npos) << run.output;
  ASSERT_TRUE(sim_->WaitFor("stored 78")) << "the long-press frame did not arrive";
  const std::vector<std::string> records = sim_->DumpRecords();
  const std::vector<std::string> reports = sim_->OutputsOf(kVendor, mark);
  for (const std::string& report : reports) std::cout << "[ device ] interface " << kVendor << ": " << report << "\n";
  EXPECT_EQ(reports, kCtrlF1OnSwitch2Reports);
  EXPECT_TRUE(sim_->OutputsOf(kKeyboard, mark).empty()) << "a frame reached the keyboard interface";
  ASSERT_EQ(records.size(), 32u);
  EXPECT_EQ(records[0x04 / 4], "01 01 3A 00 00") << "switch 2";
}

}  // namespace
}  // namespace kestrova::e2e
