// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "device/frame.h"
#include "text/log_text.h"

namespace kestrova::settings {

// The delay the frame carries in 16 bits: up to 65535 ms; below -32768 there
// is no 16-bit form.
constexpr int kMaxKeyDelay = 65535;
constexpr int kMinKeyDelay = -32768;

// The delay a number asks for (the numeric value of the delay text), rounded
// half to even and kept to the range above (beyond it: clamped).
double KeyDelayMilliseconds(double requestedDelay);

// AA 01 7C 79 01 HH LL: the settings record with power-on run and loop play.
device::Frame KeyDelayFrame(double delayMilliseconds);

// The delay is logged when the text's value, before rounding, is above 0.
bool ShouldLogKeyDelay(double requestedDelay);
LogText KeyDelayLog(double delayMilliseconds);

// AA 01 78 79 01 VV 00 with VV the check box value 00 or 01.
device::Frame LongPressFrame(bool longPressTicked);

// The text the delay box is set to when its value exceeds 65535.
std::optional<std::string> CappedKeyDelayText(std::string_view delayText);

}  // namespace kestrova::settings
