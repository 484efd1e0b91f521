// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace kestrova::hid {

// What one keyboard or mouse interface of the switch holds down at one
// moment: decoded from an input report by the interface's report descriptor
// (Linux) or gathered from raw keyboard and mouse input (Windows). A press is
// everything seen from the first state with anything down to the next state
// with nothing down.
struct InputState {
  // HID modifier byte: bit 0 left Ctrl, 1 left Shift, 2 left Alt, 3 left GUI,
  // 4 right Ctrl, 5 right Shift, 6 right Alt, 7 right GUI.
  std::uint8_t modifiers = 0;
  // Keyboard usages (page 07) held down, in the order reported, without the
  // modifiers and without 0 (nothing) or 1 to 3 (error and rollover codes).
  std::vector<std::uint8_t> keys;
  // Mouse buttons held down: bit 0 left, bit 1 right, bit 2 middle.
  std::uint8_t buttons = 0;

  bool AnythingDown() const { return modifiers != 0 || !keys.empty() || buttons != 0; }
  friend bool operator==(const InputState&, const InputState&) = default;
};

}  // namespace kestrova::hid
