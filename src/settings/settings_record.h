// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "device/frame.h"

namespace kestrova::settings {

// The record at slot 7C: AA 01 7C RR PP HH LL, RR 79 for power-on run (else
// 00), PP 01 for loop play (else 00), then the key delay, high byte first.
// The playback frames carry the delay as 00 00 and the key-delay frame
// carries 79 01; a profile sets all four at once.
device::Frame SettingsRecordFrame(bool powerOnRun, bool loopPlay, std::uint16_t delayMilliseconds);

}  // namespace kestrova::settings
