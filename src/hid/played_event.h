// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hid/press_tracker.h"

namespace kestrova::hid {

struct RawReport {
  std::string path;  // the interface it came from
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const RawReport&, const RawReport&) = default;
};

// What reading the switch's interfaces brought.
struct PlayedEvent {
  enum class Kind {
    Press,      // a whole press: `press` and the `reports` that made it
    BadReport,  // a report its descriptor does not allow: `problem`
    CutShort,   // the interface went away in the middle of a press
    Gone,       // the interface went away (it is closed now)
  };
  Kind kind = Kind::Press;
  std::string path;
  Press press;
  // Empty where the system hands over keystrokes and clicks instead of the
  // reports themselves (Raw Input).
  std::vector<RawReport> reports;
  std::string problem;
};

}  // namespace kestrova::hid
