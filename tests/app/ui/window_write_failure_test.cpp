// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/ui/back_color.h"
#include "window_fixture.h"

namespace kestrova::testing {
namespace {

// What the switch does with the reports it is sent.
enum class SwitchState {
  Healthy,
  WritesFail,       // every write comes back failed
  StopsAfterFirst,  // takes one report, then stalls: every later write fails
  StopsAfter30,     // as above, after 30 reports
  PulledOut,        // gone before the command, and not found again
};

// One window command, with the log lines expected after it. whenWritten holds the lines for a run
// where every frame went out; whenNotWritten holds them for a run where at least one frame failed.
struct Case {
  const char* name;
  std::function<void(ui::USB&)> command;
  QStringList whenWritten;     // every frame went out
  QStringList whenNotWritten;  // a frame did not go out
};

// Shared failure lines. The first says the key delay and long-press settings were not saved; the
// second says the playback mode and power-on run settings were not saved.
const QString kKeyDelayNotStored = "写入失败，按键延时和长按设置未能保存，请重新插拔设备后再试。";
const QString kPlaybackNotStored = "写入失败，播放方式和上电运行设置未能保存，请重新插拔设备后再试。";

// Calls the click handlers directly rather than clicking the buttons, so the command runs whether
// or not the buttons are enabled.
void AssignCtrlF1ToSwitch2(ui::USB& window) {
  window.Combo1->setEditText("2");
  window.Command_ctrl_Click();
  window.Command_key_Click(0);
}

// A key assignment logs a single line: a success line, or a failure line that names the switch and
// the key.
const Case kKeyAssignment{"KeyAssignment",
                          AssignCtrlF1ToSwitch2,
                          {"成功在开关 <2> 中写入< Ctrl + F1 >"},
                          {"写入失败，开关 <2> 中的< Ctrl + F1 >未能保存，请重新插拔设备后再试。"}};
// The delay line is logged before the outcome and appears in both lists, so it is logged however
// the writes go.
const Case kKeyWithDelay{
    "KeyAssignmentWithDelay",
    [](ui::USB& window) {
      window.Text_delay->setText("300");
      AssignCtrlF1ToSwitch2(window);
    },
    {"按键延时响应时间：300 ms", "成功在开关 <2> 中写入< Ctrl + F1 >"},
    {"按键延时响应时间：300 ms", "写入失败，开关 <2> 中的< Ctrl + F1 >未能保存，请重新插拔设备后再试。"}};
// Only the key frame went out: the key is stored, its settings are not,
// and the log says both.
const Case kKeyStoredSettingsNot{"KeyAssignmentStoredOnlyTheKey",
                                 AssignCtrlF1ToSwitch2,
                                 {"成功在开关 <2> 中写入< Ctrl + F1 >"},
                                 {"成功在开关 <2> 中写入< Ctrl + F1 >", kKeyDelayNotStored}};
// Switch "100000" is outside the combo's 1 to 4 but is accepted, and it appears in both log lines
// as typed.
const Case kMouse{"MouseAssignment",
                  [](ui::USB& window) {
                    window.Combo1->setEditText("100000");
                    window.Command_R_btn_Click();
                  },
                  {"成功在开关 < 100000 > 写入鼠标 < 右键单击 > "},
                  {"写入失败，开关 < 100000 > 的鼠标 < 右键单击 > 未能保存，请重新插拔设备后再试。"}};
// The delay line appears in both lists; a failed write adds only the "settings not stored" line
// after it.
const Case kKeyDelay{"KeyDelay",
                     [](ui::USB& window) {
                       window.Text_delay->setText("40000");
                       window.Command2_Click();
                     },
                     {"按键延时响应时间：40000 ms"},
                     {"按键延时响应时间：40000 ms", kKeyDelayNotStored}};
const Case kPowerOn{"PowerOnRun",
                    [](ui::USB& window) { window.Command_auto_run_Click(); },
                    {"键鼠控制器上电自动运行存储的键值！"},
                    {"键鼠控制器上电自动运行存储的键值！", kPlaybackNotStored}};
const Case kSinglePlay{"SinglePlay",
                       [](ui::USB& window) { window.Option1->setChecked(true); },
                       {"单次播放！"},
                       {"单次播放！", kPlaybackNotStored}};
const Case kLoopPlay{
    "LoopPlay", [](ui::USB& window) { window.Option2_Click(); }, {"循环播放！"}, {"循环播放！", kPlaybackNotStored}};
// The device holds 32 records. When every write fails, the message counts all 32 as not cleared.
const Case kClearAll{"Clearing",
                     [](ui::USB& window) { window.Command1_Click(); },
                     {"已清空设备所有键值!"},
                     {"写入失败，设备共 32 条键值记录，其中 32 条未能清空，请重新插拔设备后再试。"}};
// With the switch stalling after 30 reports, 30 of the 32 records are cleared, and the message
// names the 2 that were not.
const Case kClearLastTwo{"ClearingStoppedAfter30",
                         [](ui::USB& window) { window.Command1_Click(); },
                         {"已清空设备所有键值!"},
                         {"写入失败，设备共 32 条键值记录，其中 2 条未能清空，请重新插拔设备后再试。"}};
// The manual write sends TextIW's current text, here the default frame, and quotes it in both
// outcomes.
const Case kManualWrite{"ManualWrite",
                        [](ui::USB& window) { window.Iwrite_Click(); },
                        {"写入数据：aa 01 00 00 3C 00 00"},
                        {"写入数据失败：aa 01 00 00 3C 00 00，请重新插拔设备后再试。"}};

// Pairs a command with the switch's behaviour; each instantiated row is one test.
struct Row {
  Case command;
  SwitchState state;
};

// Prints only the command's name when gtest shows a parameter, instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.command.name; }

// Builds test names such as "KeyAssignment_WritesFail". kStateNames must stay in the enum's order,
// and at() throws for an index past its end.
std::string RowName(const ::testing::TestParamInfo<Row>& row) {
  static constexpr std::array<const char*, 5> kStateNames = {"Healthy", "WritesFail", "StopsAfterFirst", "StopsAfter30",
                                                             "PulledOut"};
  return std::string(row.param.command.name) + "_" + kStateNames.at(static_cast<std::size_t>(row.param.state));
}

class WindowWriteFailure : public WindowFixture, public ::testing::WithParamInterface<Row> {
 protected:
  // Connects first so the vendor interface exists and the window has a device; the fault is set
  // only afterwards. For PulledOut the switch is unplugged after connecting, so the window still
  // believes it has a device when the command runs.
  void Prepare(SwitchState state) {
    Connect();
    FakeInterface& vendor = port.interfaceAt(footSwitch.vendorPath());
    switch (state) {
      case SwitchState::Healthy: break;
      case SwitchState::WritesFail: vendor.writesFail = true; break;
      case SwitchState::StopsAfterFirst: vendor.reportsBeforeFailing = 1; break;
      case SwitchState::StopsAfter30: vendor.reportsBeforeFailing = 30; break;
      case SwitchState::PulledOut: footSwitch.UnplugFrom(port); break;
    }
  }
};

// Only Healthy expects the success lines; every fault state, including one where some frames went
// out, expects whenNotWritten.
TEST_P(WindowWriteFailure, LogsTheSuccessLineOnlyWhenEveryFrameWentOut) {
  const Row& row = GetParam();
  Prepare(row.state);
  row.command.command(*window);
  EXPECT_EQ(LogMessages(), row.state == SwitchState::Healthy ? row.command.whenWritten : row.command.whenNotWritten);
}

// Not every command meets every state. kKeyStoredSettingsNot is run only with StopsAfterFirst, and
// kClearLastTwo only with StopsAfter30, because their expected lines depend on exactly where the
// writes stop.
INSTANTIATE_TEST_SUITE_P(
    Commands, WindowWriteFailure,
    ::testing::Values(Row{kKeyAssignment, SwitchState::Healthy}, Row{kKeyAssignment, SwitchState::WritesFail},
                      Row{kKeyAssignment, SwitchState::PulledOut}, Row{kKeyWithDelay, SwitchState::Healthy},
                      Row{kKeyWithDelay, SwitchState::WritesFail},
                      Row{kKeyStoredSettingsNot, SwitchState::StopsAfterFirst}, Row{kMouse, SwitchState::Healthy},
                      Row{kMouse, SwitchState::WritesFail}, Row{kMouse, SwitchState::PulledOut},
                      Row{kKeyDelay, SwitchState::Healthy}, Row{kKeyDelay, SwitchState::StopsAfterFirst},
                      Row{kPowerOn, SwitchState::Healthy}, Row{kPowerOn, SwitchState::WritesFail},
                      Row{kSinglePlay, SwitchState::Healthy}, Row{kSinglePlay, SwitchState::WritesFail},
                      Row{kLoopPlay, SwitchState::Healthy}, Row{kLoopPlay, SwitchState::PulledOut},
                      Row{kClearAll, SwitchState::Healthy}, Row{kClearAll, SwitchState::WritesFail},
                      Row{kClearLastTwo, SwitchState::StopsAfter30}, Row{kManualWrite, SwitchState::Healthy},
                      Row{kManualWrite, SwitchState::WritesFail}),
    RowName);

using WindowAfterFailedWrite = WindowFixture;

// The window changes its own state as it would after a write that worked,
// and the frame box keeps the last frame, so "手动写入" can send it again.
TEST_F(WindowAfterFailedWrite, KeepsItsStateAndCanSendTheLastFrameAgain) {
  Connect();
  FakeInterface& vendor = port.interfaceAt(footSwitch.vendorPath());
  vendor.writesFail = true;
  window->Command_auto_run_Click();
  // The toggle turns green even though its write failed: the window's own state follows the
  // command, not the outcome.
  EXPECT_EQ(ui::BackColor(window->Command_auto_run), ui::kToggleOnColour);
  window->Command1_Click();
  // After the clear, Combo1 shows "0" and TextIW keeps the last clear frame, which is for record
  // 31 (31 × 4 = 0x7C).
  EXPECT_EQ(window->Combo1->currentText(), "0");
  EXPECT_EQ(window->TextIW->text(), "AA 01 7C FF FF FF FF");

  vendor.writesFail = false;
  window->Iwrite_Click();
  EXPECT_EQ(LogMessages().last(), "写入数据：AA 01 7C FF FF FF FF");
  // With writes working again, the manual write resends that frame and record 31 now holds FF in
  // all four bytes.
  EXPECT_EQ(HexBytes(footSwitch.model().record(31)), "FF FF FF FF");
}

}  // namespace
}  // namespace kestrova::testing
