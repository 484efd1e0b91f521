// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hid/input_report_port.h"
#include "hid/linux/hidraw_port.h"

namespace kestrova::hid {

// The switch's keyboard and mouse hidraw nodes: found by the IDs and report
// descriptor that sysfs shows, so a node of any other device is never opened.
class HidrawInputPort final : public InputReportPort {
 public:
  explicit HidrawInputPort(HidrawLocations locations = {});

  std::vector<InputInterface> ListInputInterfaces(DeviceIds ids) override;
  OpenedReader OpenForReading(const std::string& path) override;
  // Lets SIGINT and SIGTERM in while it waits, even where the caller blocks
  // them, so a signal ends the wait as Interrupted without a race.
  WaitOutcome Wait(std::span<InputReader* const> readers, std::chrono::milliseconds timeout) override;

 private:
  HidrawLocations locations_;
};

}  // namespace kestrova::hid
