// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window as a user sees it, once without and once with a
// (simulated) foot switch, for the README, and on Linux once more after
// switch 2 has played what it now holds, the middle click
// (screenshot-played). Run under a
// real display server (Xvfb) for the real look: window_screenshot <dir>
// [zh|en]. The English pictures end in "-en". The status-log lines go to
// standard error.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <iostream>

#include "app/ui/application_identity.h"
#include "app/ui/program_style.h"
#include "app/ui/translations.h"
#include "app/ui/usb_window.h"
#include "fake_hid_port.h"
#include "simulated_foot_switch.h"
#ifndef _WIN32
#include "fake_input_port.h"
#include "report_descriptors.h"
#endif

using namespace kestrova;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::SetApplicationIdentity();
  ui::UseStyleThatDrawsBackColours();
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(".");
  const bool english = argc > 2 && QString::fromLocal8Bit(argv[2]) == "en";
  const ui::Translations translations(english ? ui::UiLanguage::English : ui::UiLanguage::Chinese);
  const QString suffix = english ? "-en.png" : ".png";

  testing::FakeHidPort port;
  testing::SimulatedFootSwitch footSwitch;
  ui::WindowServices services = ui::DesktopServices(port);
#ifndef _WIN32
  testing::FakeInputPort inputs;
  const std::string mouse = "footswitch/mouse-in";
  inputs.AddInterface(mouse, testing::SimulatedFootSwitch::kIds, sim::ThreeButtonMouseReportDescriptor());
  services.inputs = &inputs;
#endif
  services.sleep = [](int) {};
  services.echoStatusLine = ui::LineWriter(std::cerr);  // as kestrova --verbose does
  ui::USB window(std::move(services));
  window.Timer1->stop();
  window.Form_Load();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  QTest::qWait(200);
  const bool idle = window.grab().save(dir + "/window-no-device" + suffix);

  footSwitch.PlugInto(port);
  window.Timer1_Timer();
  window.Combo1->setEditText("2");
  QTest::mouseClick(window.Command_ctrl, Qt::LeftButton);
  QTest::mouseClick(window.Command_key(0), Qt::LeftButton);
  QTest::mouseClick(window.Command_M_btn, Qt::LeftButton);
  QTest::qWait(200);
  const bool connected = window.grab().save(dir + "/screenshot" + suffix);
#ifndef _WIN32
  const int lines = window.lstResults->count();
  inputs.Queue(mouse, {0x04, 0, 0});
  inputs.Queue(mouse, std::vector<std::uint8_t>(3, 0));
  if (!QTest::qWaitFor([&] { return window.lstResults->count() > lines; }, 5000)) return 1;
  QTest::qWait(200);
  const bool played = window.grab().save(dir + "/screenshot-played" + suffix);
#else
  const bool played = true;
#endif
  return idle && connected && played ? 0 : 1;
}
