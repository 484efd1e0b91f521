// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/raw_input_press_source.h"

#include <algorithm>
#include <utility>

#include "hid/win/raw_device_name.h"

namespace kestrova::hid::win {

RawInputPressSource::~RawInputPressSource() {
  if (registered_) system_->Unregister();
}

PressSourceStart RawInputPressSource::Start(DeviceIds ids, const std::optional<std::string>& path) {
  const WantedIds wanted{ids.vendor, ids.product};
  for (RawInputSystem::Device& device : system_->ListSwitchDevices(wanted)) {
    // The system's list is trusted no further than the names it gives.
    if (!NameCarriesIds(device.name, wanted)) continue;
    if (path && !SameDeviceInterface(device.name, *path)) continue;
    interfaces_.push_back({std::move(device), true});
  }
  if (interfaces_.empty()) return {PressSourceStart::Status::NotFound, {}};
  std::optional<std::string> refused = system_->Register(
      wanted, [this](std::uintptr_t handle, const InputState& state) { OnState(handle, state); },
      [this](std::uintptr_t handle) { OnRemoved(handle); });
  if (refused) {
    interfaces_.clear();
    return {PressSourceStart::Status::Refused, std::move(*refused)};
  }
  registered_ = true;
  return {PressSourceStart::Status::Reading, {}};
}

WaitOutcome RawInputPressSource::Wait(std::chrono::milliseconds timeout) {
  if (interrupted_.exchange(false)) return WaitOutcome::Interrupted;
  if (!events_.empty()) return WaitOutcome::Ready;
  const auto deadline =
      timeout.count() < 0 ? std::chrono::steady_clock::time_point::max() : std::chrono::steady_clock::now() + timeout;
  switch (system_->DispatchUntil(deadline)) {
    case RawInputSystem::DispatchEnd::Stopped:
      return interrupted_.exchange(false) ? WaitOutcome::Interrupted : WaitOutcome::Ready;
    case RawInputSystem::DispatchEnd::TimedOut: return events_.empty() ? WaitOutcome::TimedOut : WaitOutcome::Ready;
    case RawInputSystem::DispatchEnd::Quit: return WaitOutcome::Interrupted;
  }
  return WaitOutcome::Ready;
}

std::vector<PlayedEvent> RawInputPressSource::TakeEvents() { return std::exchange(events_, {}); }

bool RawInputPressSource::reading() const {
  return std::any_of(interfaces_.begin(), interfaces_.end(), [](const Interface& entry) { return entry.present; });
}

void RawInputPressSource::Interrupt() {
  interrupted_ = true;
  system_->RequestStop();
}

std::optional<std::size_t> RawInputPressSource::SlotOf(std::uintptr_t handle) const {
  for (std::size_t slot = 0; slot < interfaces_.size(); ++slot) {
    if (interfaces_[slot].present && interfaces_[slot].device.handle == handle) return slot;
  }
  return std::nullopt;
}

void RawInputPressSource::OnState(std::uintptr_t handle, const InputState& state) {
  // Another interface of the switch than the one --device names, or one
  // that came after reading started: not read, as with reports.
  const std::optional<std::size_t> slot = SlotOf(handle);
  if (!slot) return;
  if (std::optional<Press> press = tracker_.Feed(*slot, state)) {
    Push({PlayedEvent::Kind::Press, interfaces_[*slot].device.name, std::move(*press), {}, {}});
  }
}

void RawInputPressSource::OnRemoved(std::uintptr_t handle) {
  const std::optional<std::size_t> slot = SlotOf(handle);
  if (!slot) return;
  Interface& gone = interfaces_[*slot];
  gone.present = false;
  if (tracker_.Forget(*slot)) Push({PlayedEvent::Kind::CutShort, gone.device.name, {}, {}, {}});
  Push({PlayedEvent::Kind::Gone, gone.device.name, {}, {}, {}});
}

void RawInputPressSource::Push(PlayedEvent event) {
  events_.push_back(std::move(event));
  // The wait under way ends, so the event is taken at once.
  system_->RequestStop();
}

}  // namespace kestrova::hid::win
