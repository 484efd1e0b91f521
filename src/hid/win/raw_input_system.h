// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What reading the switch through Raw Input asks of the system, without the
// Windows headers, so that what is made of it runs in tests anywhere.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hid/input_state.h"
#include "hid/wanted_id.h"
#include "hid/win/switch_input_states.h"

namespace kestrova::hid::win {

class RawInputSystem {
 public:
  // One keyboard or mouse interface as Raw Input lists it.
  struct Device {
    std::uintptr_t handle = 0;
    std::string name;
  };
  using StateHandler = RawStateHandler;
  using RemovalHandler = RawRemovalHandler;
  enum class DispatchEnd {
    Stopped,   // RequestStop was called (also from a handler)
    TimedOut,  // the deadline passed
    Quit,      // the thread was asked to quit
  };

  virtual ~RawInputSystem() = default;

  // The keyboards and mice listed now whose names carry the wanted IDs.
  virtual std::vector<Device> ListSwitchDevices(const WantedIds& wanted) = 0;
  // Registers for the input of keyboards and mice until Unregister: with
  // an input sink (whichever program has the focus) for watch and verify,
  // without one for the window, as the system was made. Input of any device
  // without the wanted IDs is dropped unread. The handlers run inside
  // DispatchUntil, or for the window inside HandleWindowMessage. None when
  // registered, else why not.
  virtual std::optional<std::string> Register(const WantedIds& wanted, StateHandler onState,
                                              RemovalHandler onRemoved) = 0;
  virtual void Unregister() = 0;
  // Runs the thread's messages until one of the ends; waits on them, never
  // polls.
  virtual DispatchEnd DispatchUntil(std::chrono::steady_clock::time_point deadline) = 0;
  // Ends DispatchUntil, now or at its next call. From any thread.
  virtual void RequestStop() = 0;
  // For a registration on the window: one message its event loop received
  // (on Windows a MSG), which is read and left for the window all the same.
  virtual void HandleWindowMessage(const void* message) = 0;
};

}  // namespace kestrova::hid::win
