// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hid/input_report_port.h"

namespace kestrova::testing {

// Keyboard and mouse interfaces whose reports a test queues. Each open
// reader has a pipe that holds one byte per queued report, so a notifier of
// the window's event loop wakes for it as it would for a hidraw node.
class FakeInputPort final : public hid::InputReportPort {
 public:
  FakeInputPort() = default;
  FakeInputPort(const FakeInputPort&) = delete;
  FakeInputPort& operator=(const FakeInputPort&) = delete;
  ~FakeInputPort() override;

  void AddInterface(const std::string& path, hid::DeviceIds ids, std::span<const std::uint8_t> descriptor,
                    hid::OpenFailure openFailure = hid::OpenFailure::None);
  // A report arrives on the interface (kept until it is read).
  void Queue(const std::string& path, std::vector<std::uint8_t> report);
  // The interface goes away after the reports queued before.
  void QueueGone(const std::string& path);
  // The next wait ends as if Ctrl+C were pressed.
  void InterruptNextWait() { interruptNextWait_ = true; }

  std::vector<hid::InputInterface> ListInputInterfaces(hid::DeviceIds ids) override;
  hid::OpenedReader OpenForReading(const std::string& path) override;
  // Never sleeps: Ready when something is queued, else TimedOut.
  hid::WaitOutcome Wait(std::span<hid::InputReader* const> readers, std::chrono::milliseconds timeout) override;

  // Every path opened, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  std::size_t openReaders() const;

 private:
  class Reader;
  struct Interface {
    hid::DeviceIds ids;
    std::vector<std::uint8_t> descriptor;
    hid::OpenFailure openFailure = hid::OpenFailure::None;
    std::deque<std::optional<std::vector<std::uint8_t>>> queue;  // nullopt: gone
    Reader* reader = nullptr;
  };

  std::map<std::string, Interface> interfaces_;
  std::vector<std::string> order_;
  std::vector<std::string> opened_;
  bool interruptNextWait_ = false;
};

}  // namespace kestrova::testing
