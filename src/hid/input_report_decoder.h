// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "hid/input_state.h"
#include "hid/report_descriptor.h"

namespace kestrova::hid {

// An input report read, or why it says nothing.
struct DecodedReport {
  std::optional<InputState> state;
  std::string problem;  // set when state is not
};

// Reads the input reports of one keyboard or mouse interface by the layout
// that its report descriptor declares: the modifier bits and key usages of
// the Keyboard/Keypad page (keys 04 to DD), and buttons 1 to 3 of the Button
// page. Anything
// else in a report (pointer motion, wheel, LEDs, other pages) is passed over.
class InputReportDecoder {
 public:
  explicit InputReportDecoder(std::span<const std::uint8_t> reportDescriptor);

  // The descriptor has a keyboard, keypad or mouse Application collection:
  // only then does the interface play keys or clicks.
  bool PlaysKeysOrClicks() const { return playsKeysOrClicks_; }

  // A report must be exactly as long as the descriptor says for its report
  // ID; any other report is refused with a problem that says why. Array
  // values outside the logical range, and usages that stand for no key, are
  // no key. Reads only within `report`.
  DecodedReport Decode(std::span<const std::uint8_t> report) const;

 private:
  ReportDescriptorSummary summary_;
  bool playsKeysOrClicks_ = false;
};

}  // namespace kestrova::hid
