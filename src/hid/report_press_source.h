// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>

#include "hid/input_report_port.h"
#include "hid/played_presses.h"
#include "hid/press_source.h"

namespace kestrova::hid {

// Presses read from the switch's own keyboard and mouse interfaces, opened
// read-only, each report decoded by its interface's report descriptor.
class ReportPressSource final : public PressSource {
 public:
  explicit ReportPressSource(InputReportPort& port) : port_(port), presses_(port) {}
  // Owns the port as well.
  explicit ReportPressSource(std::unique_ptr<InputReportPort> port)
      : owned_(std::move(port)), port_(*owned_), presses_(port_) {}
  ReportPressSource(const ReportPressSource&) = delete;
  ReportPressSource& operator=(const ReportPressSource&) = delete;
  ~ReportPressSource() override { presses_.CloseAll(); }

  PressSourceStart Start(DeviceIds ids, const std::optional<std::string>& path) override;
  WaitOutcome Wait(std::chrono::milliseconds timeout) override;
  std::vector<PlayedEvent> TakeEvents() override { return presses_.ReadAll(); }
  bool reading() const override { return presses_.anyOpen(); }
  // A wait under way ends by itself when the port's wait sees the signal
  // that Ctrl+C sends; this ends the next wait at once.
  void Interrupt() override { interrupted_ = true; }

 private:
  std::unique_ptr<InputReportPort> owned_;
  InputReportPort& port_;
  PlayedPresses presses_;
  std::atomic<bool> interrupted_{false};
};

}  // namespace kestrova::hid
