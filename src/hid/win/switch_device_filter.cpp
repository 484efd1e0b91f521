// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/switch_device_filter.h"

#include "hid/win/raw_device_name.h"

namespace kestrova::hid::win {

// Handle 0 is turned down without a lookup and without being stored.
bool SwitchDeviceFilter::Keeps(std::uintptr_t device) {
  if (device == 0) return false;
  if (const auto known = answers_.find(device); known != answers_.end()) return known->second;
  const std::optional<std::string> name = lookup_(device);
  // A failed lookup is not stored in `answers_`, so the next event from that device asks again.
  if (!name) return false;
  const bool keep = NameCarriesIds(*name, wanted_);
  answers_.emplace(device, keep);
  return keep;
}

}  // namespace kestrova::hid::win
