// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/platform_port.h"

#include "hid/linux/hidraw_port.h"
#include "hid/write_bound.h"

namespace kestrova::hid {

std::unique_ptr<HidPort> MakePlatformPort() {
  // Default locations, with the write bound that WriteBoundOfThisProcess gives.
  return std::make_unique<HidrawPort>(HidrawLocations{}, WriteBoundOfThisProcess());
}

}  // namespace kestrova::hid
