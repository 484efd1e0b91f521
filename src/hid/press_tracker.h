// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "hid/input_state.h"

namespace kestrova::hid {

// Everything one press held down: the union of the states from the first
// one with anything down to the one with everything up again.
struct Press {
  std::uint8_t modifiers = 0;      // modifier byte bits, as in InputState
  std::vector<std::uint8_t> keys;  // keyboard usages, each once, in the order first seen
  std::uint8_t buttons = 0;        // mouse button bits, as in InputState
  friend bool operator==(const Press&, const Press&) = default;
};

// Turns the states that the switch's interfaces report into presses. Each
// interface (a keyboard, a mouse) is a source of its own; a press lasts until
// every source is up again, so a key on the keyboard and a click on the mouse
// within one press make one press.
class PressTracker {
 public:
  // The state a source reports now; the press that ended with it, if any.
  std::optional<Press> Feed(std::size_t source, const InputState& state);
  // The source is gone (unplugged, read failed). Whatever it held is
  // forgotten; a press under way is dropped, as it can no longer end as the
  // switch meant. True when a press was dropped.
  bool Forget(std::size_t source);
  bool InPress() const { return inPress_; }

 private:
  std::vector<InputState> held_;  // by source
  Press current_;
  bool inPress_ = false;
};

}  // namespace kestrova::hid
