// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "hid/hid_port.h"

namespace kestrova::hid {

// The foot switch's USB vendor and product ID, and the same as the
// hexadecimal text the ID boxes and the command line start from.
constexpr DeviceIds kFootSwitchIds{0x2704, 0x2018};
constexpr std::string_view kFootSwitchVendorText = "2704";
constexpr std::string_view kFootSwitchProductText = "2018";

}  // namespace kestrova::hid
