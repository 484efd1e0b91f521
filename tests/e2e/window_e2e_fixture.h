// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/usb_window.h"
#include "ctrl_f1_road.h"
#include "hid/hid_port.h"
#include "hid/input_report_port.h"
#include "sim_process.h"

namespace kestrova::e2e {

inline const QString kConnectedCaption = QString::fromUtf8("设备连接成功！");
inline const QString kInsertDeviceCaption = QString::fromUtf8("请插入设备！");

// The real window over the real hidraw port, with kestrova-sim as the
// device. Ticks are run by the test (`Tick`) unless a scenario waits on
// the window's own timer.
class WindowOnSimulatedSwitch : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the simulator with these options and waits for its nodes.
  void StartSimulator(const std::vector<std::string>& args, std::size_t interfaces);
  void OpenWindow();
  void Tick() { window->Timer1_Timer(); }
  void Click(QWidget* widget);
  void PickSwitch(const QString& item);
  // Switch "2", left Ctrl on, click on F1 (key index 0).
  void AssignCtrlF1ToSwitch2();
  // The status log's messages without their time stamps.
  QStringList LogMessages() const;

  // Every control that needs the device, in the window's order.
  std::vector<QWidget*> DeviceControls() const;
  ::testing::AssertionResult ShowsConnected() const;
  ::testing::AssertionResult ShowsNoDevice() const;

  std::unique_ptr<SimProcess> sim;
  std::vector<std::string> nodes;
  std::unique_ptr<hid::HidPort> port;
  std::unique_ptr<ui::USB> window;
  std::vector<QString> messageBoxes;
  // Set before OpenWindow: the window reads what the switch plays over the
  // real port, and its status lines are echoed here as --verbose prints them.
  bool readPlayedKeys = false;
  std::unique_ptr<hid::InputReportPort> inputs;
  std::vector<QString> echoedLines;

 private:
  ::testing::AssertionResult ShowsState(const QString& caption, bool controlsEnabled) const;
};

}  // namespace kestrova::e2e
