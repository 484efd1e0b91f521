// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace kestrova::settings {

// The one record at slot 7C in full: "AA 01 7C RR PP HH LL", RR 79 for
// power-on run (else 00), PP 01 for loop play (else 00), then the key delay,
// high byte first. The playback frames carry the delay as 00 00 and the
// key-delay frame carries 79 01; this frame sets all four at once.
std::string SettingsRecordFrameText(bool powerOnRun, bool loopPlay, std::uint16_t delayMilliseconds);

}  // namespace kestrova::settings
