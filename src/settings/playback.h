// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "device/frame.h"
#include "text/tr_noop.h"

namespace kestrova::settings {

// AA 01 7C RR PP 00 00: RR 79 for power-on run, PP 01 for loop play.
device::Frame PlaybackFrame(bool powerOnRun, bool loopPlay);

constexpr std::string_view kPowerOnRunMessage = KESTROVA_TR_NOOP("StatusLog", "键鼠控制器上电自动运行存储的键值！");
constexpr std::string_view kNoPowerOnRunMessage = KESTROVA_TR_NOOP("StatusLog", "键鼠控制器上电不自动运行！");
constexpr std::string_view kSinglePlayMessage = KESTROVA_TR_NOOP("StatusLog", "单次播放！");
constexpr std::string_view kLoopPlayMessage = KESTROVA_TR_NOOP("StatusLog", "循环播放！");

}  // namespace kestrova::settings
