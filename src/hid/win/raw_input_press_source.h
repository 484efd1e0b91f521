// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Presses read through Raw Input, for watch and verify on Windows, where
// the system keeps the switch's keyboard and mouse interfaces to itself.

#include <atomic>
#include <memory>
#include <vector>

#include "hid/press_source.h"
#include "hid/press_tracker.h"
#include "hid/win/raw_input_system.h"

namespace kestrova::hid::win {

// Takes the switch's interfaces listed when reading starts (the one whose
// name is the given path, when there is one) and makes presses of their
// states, each interface a source of the press tracker; states of any other
// device are dropped. Registered from Start until the source is destroyed
// (with an input sink or without, as the system was made). Events carry the
// interface's name and no reports: Windows hands over keystrokes and
// clicks, not the reports themselves.
class RawInputPressSource final : public PressSource {
 public:
  explicit RawInputPressSource(std::unique_ptr<RawInputSystem> system) : system_(std::move(system)) {}
  RawInputPressSource(const RawInputPressSource&) = delete;
  RawInputPressSource& operator=(const RawInputPressSource&) = delete;
  ~RawInputPressSource() override;

  PressSourceStart Start(DeviceIds ids, const std::optional<std::string>& path) override;
  WaitOutcome Wait(std::chrono::milliseconds timeout) override;
  std::vector<PlayedEvent> TakeEvents() override;
  bool reading() const override;
  void Interrupt() override;

 private:
  struct Interface {
    RawInputSystem::Device device;
    bool present = true;
  };

  std::optional<std::size_t> SlotOf(std::uintptr_t handle) const;
  void OnState(std::uintptr_t handle, const InputState& state);
  void OnRemoved(std::uintptr_t handle);
  void Push(PlayedEvent event);

  std::unique_ptr<RawInputSystem> system_;
  std::vector<Interface> interfaces_;  // by slot
  PressTracker tracker_;
  std::vector<PlayedEvent> events_;
  bool registered_ = false;
  std::atomic<bool> interrupted_{false};
};

}  // namespace kestrova::hid::win
