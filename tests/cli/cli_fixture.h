// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fake_hid_port.h"
#include "hid/input_report_port.h"
#include "hid/press_source.h"
#include "simulated_foot_switch.h"

namespace kestrova::cli {

// kestrova-cli run in the process over the fake port, with the simulated
// foot switch plugged in unless a test unplugs it; pauses are recorded.
class CliOnFakePort : public ::testing::Test {
 protected:
  void SetUp() override { footSwitch.PlugInto(port); }

  // Runs the program with these arguments; returns its exit status.
  int Run(const std::vector<std::string>& args);
  // The reports that reached the switch's configuration interface.
  std::vector<std::string> VendorReports() const;
  // A file under the test's temporary folder holding `text`; returns its path.
  std::string WriteFile(const std::string& name, const std::string& text) const;

  testing::FakeHidPort port;
  testing::SimulatedFootSwitch footSwitch;
  std::vector<int> pauses;
  std::ostringstream out;
  std::ostringstream err;
  // What the switch plays, for the commands that read it: its reports
  // through `inputs`, or else whatever `pressSource` makes; none by default.
  hid::InputReportPort* inputs = nullptr;
  std::function<std::unique_ptr<hid::PressSource>()> pressSource;
  // What the program gave to end a wait on Ctrl+C; empty when it gave
  // nothing or took it back.
  std::function<void()> interrupt;
  // How often it was given, and taken back.
  int interruptsCaught = 0;
  int interruptsReleased = 0;
};

}  // namespace kestrova::cli
