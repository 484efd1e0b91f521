// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which raw input devices are the switch, by the IDs in their names, asked
// once per device, without the Windows headers.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "hid/wanted_id.h"

namespace kestrova::hid::win {

class SwitchDeviceFilter {
 public:
  // The device's name, or none when the system cannot tell it.
  using NameLookup = std::function<std::optional<std::string>(std::uintptr_t device)>;

  SwitchDeviceFilter(WantedIds wanted, NameLookup lookup) : wanted_(wanted), lookup_(std::move(lookup)) {}

  // True when the device's name carries the wanted IDs. Input with no device
  // (made by a program, not by a device) never is the switch. The answer for
  // a named device is kept until Forget; a name that could not be read is
  // asked again next time.
  bool Keeps(std::uintptr_t device);
  // The device has gone; the system may give its handle to another.
  void Forget(std::uintptr_t device) { answers_.erase(device); }
  // Other IDs from now on (the user typed new ones); every device is asked
  // again.
  void SetWanted(const WantedIds& wanted) {
    wanted_ = wanted;
    answers_.clear();
  }

 private:
  WantedIds wanted_;
  NameLookup lookup_;
  std::unordered_map<std::uintptr_t, bool> answers_;
};

}  // namespace kestrova::hid::win
