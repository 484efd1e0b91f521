// SPDX-License-Identifier: GPL-3.0-or-later
// A switch that vanishes right after it took the key frame of an assignment,
// on the real kernel: the key-delay and long-press frames find it gone. The
// window must come back at once and say both: the key was stored, its delay
// and long press were not.
#include <QLabel>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "hid/write_bound.h"
#include "window_e2e_fixture.h"

namespace kestrova::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The assignment's own two pauses of 50 ms, at most one write bound, and
// room for a loaded emulator; the writes to a vanished switch fail at once.
constexpr milliseconds kLongestAssignment = milliseconds(100) + hid::kWriteBound + milliseconds(650);

class WindowOnVanishingSwitch : public WindowOnSimulatedSwitch {
 protected:
  void SetUp() override {
    WindowOnSimulatedSwitch::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--interface", "vendor:0666", "--unplug-at-output", "1"}, 1));
    OpenWindow();
    Tick();
    ASSERT_TRUE(ShowsConnected());
  }
};

TEST_F(WindowOnVanishingSwitch, AssignmentNeitherHangsNorHidesTheSettingsNotStored) {
  const auto start = Clock::now();
  AssignCtrlF1ToSwitch2();
  const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
  std::cout << "[ timing ] the assignment to a switch that vanished after its key frame took " << took.count()
            << " ms\n";
  EXPECT_LT(took, kLongestAssignment);

  ASSERT_TRUE(sim->WaitFor("unplugged 0"));
  const std::vector<std::string> reports = sim->OutputsOf(0);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0], kCtrlF1OnSwitch2Reports[0]) << "the key frame";
  ASSERT_LT(reports.size(), kCtrlF1OnSwitch2Reports.size())
      << "the simulator took every frame before it vanished: nothing was left to fail";

  const QStringList log = LogMessages();
  std::cout << "[ log ] " << log.join(" | ").toStdString() << "\n";
  EXPECT_EQ(log, (QStringList{QString::fromUtf8("成功在开关 <2> 中写入< Ctrl + F1 >"),
                              QString::fromUtf8("写入失败，按键延时和长按设置未能保存，请重新插拔设备后再试。")}))
      << "the key frame went out, the settings frames did not: the log says both";

  Tick();
  EXPECT_TRUE(ShowsNoDevice());
}

}  // namespace
}  // namespace kestrova::e2e
