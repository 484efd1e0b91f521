// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "device/frame.h"
#include "text/tr_noop.h"

namespace kestrova::settings {

constexpr std::string_view kClearedMessage = KESTROVA_TR_NOOP("StatusLog", "已清空设备所有键值!");

// AA 01 <4 x record> FF FF FF FF
device::Frame ClearFrame(std::size_t record);

}  // namespace kestrova::settings
