// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/system_raw_input.h"

#include <string>

#include "hid/win/raw_input_devices.h"

namespace kestrova::hid::win {

// The system handle is turned into an integer, and each name is moved out of the listed entry.
std::vector<RawInputSystem::Device> SystemRawInput::ListSwitchDevices(const WantedIds& wanted) {
  std::vector<Device> devices;
  for (RawInputDevice& listed : ListSwitchInputDevices(wanted)) {
    devices.push_back({reinterpret_cast<std::uintptr_t>(listed.handle), std::move(listed.name)});
  }
  return devices;
}

// A window given to the constructor picks a registration on the window, otherwise a background
// one. Assigning `source_` destroys any earlier source.
std::optional<std::string> SystemRawInput::Register(const WantedIds& wanted, StateHandler onState,
                                                    RemovalHandler onRemoved) {
  source_ = window_ != nullptr ? RawInputSource::ForWindow(window_, wanted, std::move(onState), std::move(onRemoved))
                               : RawInputSource::InBackground(wanted, std::move(onState), std::move(onRemoved));
  if (source_->registered()) return std::nullopt;
  // The error is read before the source is reset. After a failure `source_` is null, so
  // DispatchUntil returns TimedOut at once, and RequestStop and HandleWindowMessage do nothing.
  const DWORD error = source_->registrationError();
  source_.reset();
  return "Windows did not register for the keyboards' and mice's raw input (error " + std::to_string(error) + ")";
}

RawInputSystem::DispatchEnd SystemRawInput::DispatchUntil(std::chrono::steady_clock::time_point deadline) {
  // With no registration there is nothing to wait on, so it returns without waiting.
  if (!source_) return DispatchEnd::TimedOut;
  switch (source_->DispatchUntil(deadline)) {
    case RawInputSource::DispatchEnd::Stopped: return DispatchEnd::Stopped;
    case RawInputSource::DispatchEnd::TimedOut: return DispatchEnd::TimedOut;
    case RawInputSource::DispatchEnd::Quit: return DispatchEnd::Quit;
  }
  // Reached only for a value outside the three ends.
  return DispatchEnd::TimedOut;
}

void SystemRawInput::RequestStop() {
  if (source_) source_->RequestStop();
}

void SystemRawInput::HandleWindowMessage(const void* message) {
  // `message` must point to a MSG. Only its message, wParam and lParam are passed on.
  if (!source_ || message == nullptr) return;
  const MSG& native = *static_cast<const MSG*>(message);
  source_->HandleMessage(native.message, native.wParam, native.lParam);
}

}  // namespace kestrova::hid::win
