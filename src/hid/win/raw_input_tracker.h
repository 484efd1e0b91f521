// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each of the switch's keyboard and mouse interfaces holds down, kept
// from Raw Input's events, without the Windows headers.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "hid/input_state.h"
#include "hid/win/raw_key_stroke.h"

namespace kestrova::hid::win {

// The key goes down (added after the keys held) or up (removed) in `state`;
// a modifier sets or clears its bit. True when the state changed: a key
// repeating while held, or a key going up that never went down, changes
// nothing.
bool ApplyKeyChange(InputState& state, const KeyChange& change);

// One input state per device, by the device's raw input handle. Each call
// returns the states its event leads to, in order; an event that changes
// nothing returns none, so every state handed on differs from the last one
// of its device.
class RawInputTracker {
 public:
  std::optional<InputState> OnKeyStroke(std::uintptr_t device, const RawKeyStroke& stroke);
  std::vector<InputState> OnMouseButtons(std::uintptr_t device, std::uint16_t buttonFlags);
  // The device has gone (pulled out in the middle of a press): the
  // all-released state when it held anything, so the press ends. Its state
  // is forgotten either way; a handle the system gives out again starts
  // from nothing held.
  std::optional<InputState> OnDeviceRemoved(std::uintptr_t device);

 private:
  std::unordered_map<std::uintptr_t, InputState> states_;
};

}  // namespace kestrova::hid::win
