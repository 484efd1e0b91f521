// SPDX-License-Identifier: GPL-3.0-or-later
// The window logs what the simulated switch plays on the real kernel: switch
// 2 set to left Ctrl + F1 and switch 3 to a middle click through the window,
// each pressed on the simulator, each one line in the status log.
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "window_e2e_fixture.h"

namespace kestrova::e2e {
namespace {

constexpr int kPlayedWaitMs = 15'000;

bool Echoed(const std::vector<QString>& lines, const QString& message) {
  return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.endsWith("]:" + message); });
}

TEST_F(WindowOnSimulatedSwitch, LogsEachPressTheSwitchPlays) {
  ASSERT_NO_FATAL_FAILURE(
      StartSimulator({"--interface", "vendor:0666", "--interface", "keyboard:0666", "--interface", "mouse:0666"}, 3));
  readPlayedKeys = true;
  OpenWindow();
  Tick();  // opens the switch's keyboard and mouse interfaces too
  ASSERT_TRUE(ShowsConnected());
  ASSERT_NO_FATAL_FAILURE(AssignCtrlF1ToSwitch2());
  ASSERT_NO_FATAL_FAILURE(PickSwitch("3"));
  ASSERT_NO_FATAL_FAILURE(Click(window->Command_M_btn));
  const qsizetype before = LogMessages().size();

  sim->Send("press 2");
  sim->Send("press 3");
  const QString ctrlF1 = QString::fromUtf8("开关输出< Ctrl + F1 >");
  const QString middle = QString::fromUtf8("开关输出鼠标 < 中键单击 >");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Echoed(echoedLines, ctrlF1) && Echoed(echoedLines, middle); }, kPlayedWaitMs))
      << "echoed: " << echoedLines.size() << " lines";

  const QStringList log = LogMessages();
  ASSERT_EQ(log.size(), before + 2) << log.join('\n').toStdString();
  EXPECT_EQ(log[before], ctrlF1);
  EXPECT_EQ(log[before + 1], middle);
}

}  // namespace
}  // namespace kestrova::e2e
