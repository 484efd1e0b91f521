// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "device/switch_model.h"
#include "sim_options.h"

namespace kestrova::sim {

// One input report that a press sends, and the kind of interface it goes out on.
struct PlayedReport {
  InterfaceKind kind = InterfaceKind::Keyboard;
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const PlayedReport&, const PlayedReport&) = default;
};

// What a press of switch n (1 to 4) plays from its record at slot
// (n - 1) x 4: a key record (command 01: modifier mask, usage) as one boot
// keyboard report and the all-up report; a mouse record (command 02, button
// 1, 4 or 2) as one mouse report with that button and the all-up report;
// anything else (an empty or cleared record, another button code) nothing.
std::vector<PlayedReport> ReportsForPress(const device::SwitchModel& model, int switchNumber);

}  // namespace kestrova::sim
