// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "hid/win/raw_input_source.h"
#include "hid/win/raw_input_system.h"

namespace kestrova::hid::win {

// Raw Input on the Win32 calls: the switch's interfaces from the system's
// list, and a source that registers either in the background, with a
// hidden window of its own and an input sink, or on the program's window,
// without one.
class SystemRawInput final : public RawInputSystem {
 public:
  // For watch and verify.
  SystemRawInput() = default;
  // For the window, whose messages it is handed.
  explicit SystemRawInput(HWND window) : window_(window) {}

  std::vector<Device> ListSwitchDevices(const WantedIds& wanted) override;
  std::optional<std::string> Register(const WantedIds& wanted, StateHandler onState, RemovalHandler onRemoved) override;
  void Unregister() override { source_.reset(); }
  DispatchEnd DispatchUntil(std::chrono::steady_clock::time_point deadline) override;
  void RequestStop() override;
  void HandleWindowMessage(const void* message) override;

 private:
  HWND window_ = nullptr;
  std::unique_ptr<RawInputSource> source_;
};

}  // namespace kestrova::hid::win
