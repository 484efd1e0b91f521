// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The vendor and product ID in a raw input device's name, without the
// Windows headers.

#include <optional>
#include <string_view>

#include "hid/hid_port.h"
#include "hid/wanted_id.h"

namespace kestrova::hid::win {

// The IDs in a device name such as
// \\?\HID#VID_2704&PID_2018&MI_01#7&1a2b&0&0000#{884b96c3-...}: the
// "VID_" and "PID_" parts of the hardware ID (the text between the first
// two '#'), each with exactly four hexadecimal digits, in either case.
// None when the name has no such pair: other buses, Bluetooth's own form,
// or garbage.
std::optional<DeviceIds> IdsFromDeviceName(std::string_view name);

// Whether the device with this name is the switch: its IDs are the wanted
// ones. A name without IDs never is, whatever is wanted.
bool NameCarriesIds(std::string_view name, const WantedIds& wanted);

// Whether two device names are the same interface of the same device, told
// apart only by their class part (the last "#{...}") and the prefix
// (\\?\ or its older form), in either case: a raw input keyboard's name ends in the
// keyboard class, the path `list` shows of it in the HID class.
bool SameDeviceInterface(std::string_view name, std::string_view other);

}  // namespace kestrova::hid::win
