// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/shortcut.h"

namespace kestrova::cli {

enum class PlayMode { Single, Loop };

// A saved set-up of the foot switch: what each switch holds (a switch left
// out holds nothing), the key delay and long press, and the play mode and
// power-on run. Left out, those two are what every key assignment writes:
// loop play, power-on run on.
struct Profile {
  static constexpr std::size_t kSwitchCount = 4;

  std::array<std::optional<Shortcut>, kSwitchCount> switches{};  // [0] is switch 1
  std::array<std::string, kSwitchCount> shortcutTexts{};         // as written in the file
  std::uint16_t delayMilliseconds = 0;
  bool longPress = false;
  PlayMode playMode = PlayMode::Loop;
  bool powerOnRun = true;
};

// The profile in JSON text:
//   {"switches": {"1": "ctrl+c", "3": "mouse:left"}, "delay": 300,
//    "long_press": true, "play_mode": "single", "power_on": false}
// Every member is optional; any other member, a wrong type, a bad shortcut
// or a delay outside 0..65535 throws InputError.
Profile ParseProfile(std::string_view jsonText);

// The most a profile file may hold. The largest profile there is, four
// switches with every modifier, is a few hundred bytes; this leaves room for
// any layout of it. A larger file is no profile and is refused unparsed, so a
// wrong file (or an endless one, such as a device) costs neither time nor
// memory.
inline constexpr std::size_t kMaxProfileBytes = 64 * 1024;

// Reads and parses a profile file; a file that cannot be read, or that holds
// more than kMaxProfileBytes, throws InputError too.
Profile ReadProfileFile(const std::string& path);

}  // namespace kestrova::cli
