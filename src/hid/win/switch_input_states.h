// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the switch's keyboard and mouse interfaces hold down, kept from the
// raw input of every keyboard and mouse, without the Windows headers.

#include <cstdint>
#include <functional>

#include "hid/input_state.h"
#include "hid/wanted_id.h"
#include "hid/win/raw_input_tracker.h"
#include "hid/win/raw_key_stroke.h"
#include "hid/win/switch_device_filter.h"

namespace kestrova::hid::win {

// A changed state of one interface of the switch. `device` tells the
// interfaces apart (the system's raw input handle).
using RawStateHandler = std::function<void(std::uintptr_t device, const InputState& state)>;
// A device has gone (any device: only its handle is told). What an
// interface of the switch held is forgotten, and no released state follows:
// a press it was part of did not end as the switch meant.
using RawRemovalHandler = std::function<void(std::uintptr_t device)>;

// The caller asks Keeps for each event's device first and reads the event's
// data only when it is kept: what is typed on any other keyboard is never
// read. Each change of a kept interface's state goes to the state handler.
class SwitchInputStates {
 public:
  SwitchInputStates(const WantedIds& wanted, SwitchDeviceFilter::NameLookup names, RawStateHandler onState,
                    RawRemovalHandler onRemoved)
      : filter_(wanted, std::move(names)), onState_(std::move(onState)), onRemoved_(std::move(onRemoved)) {}

  // True when the device is one of the switch's interfaces.
  bool Keeps(std::uintptr_t device) { return filter_.Keeps(device); }
  // Events of a kept device.
  void OnKeyStroke(std::uintptr_t device, const RawKeyStroke& stroke);
  void OnMouseButtons(std::uintptr_t device, std::uint16_t buttonFlags);
  // Any device that has gone.
  void OnRemoved(std::uintptr_t device);
  // Other IDs from now on; states already handed on stay as they were.
  void SetWanted(const WantedIds& wanted) { filter_.SetWanted(wanted); }

 private:
  SwitchDeviceFilter filter_;
  RawInputTracker tracker_;
  RawStateHandler onState_;
  RawRemovalHandler onRemoved_;
};

}  // namespace kestrova::hid::win
