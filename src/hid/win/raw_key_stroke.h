// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One keystroke as Raw Input reports it, and the key it stands for, without
// the Windows headers: the decoding is the same on every build machine.

#include <cstdint>
#include <optional>

namespace kestrova::hid::win {

// The fields of a raw keyboard record that decoding reads.
struct RawKeyStroke {
  // Scan code (set 1) without its prefix.
  std::uint16_t makeCode = 0;
  // kKeyBreak, kKeyE0, kKeyE1.
  std::uint16_t flags = 0;
  // The legacy virtual-key code; only its "no key" value is read.
  std::uint16_t virtualKey = 0;
};

// The record's flag bits, as the system defines them.
inline constexpr std::uint16_t kKeyBreak = 0x01;
inline constexpr std::uint16_t kKeyE0 = 0x02;
inline constexpr std::uint16_t kKeyE1 = 0x04;
// Make code of a keyboard that lost track (too many keys down).
inline constexpr std::uint16_t kKeyboardOverrun = 0xFF;
// Virtual-key code of the system's fake keys, such as the shift it wraps
// around Print Screen: no key of the device.
inline constexpr std::uint16_t kFakeVirtualKey = 0xFF;

// A key of the keyboard page (07) going down or up; the modifiers are
// their usages E0 (left Ctrl) to E7 (right GUI).
struct KeyChange {
  std::uint8_t usage = 0;
  bool down = false;
  friend bool operator==(const KeyChange&, const KeyChange&) = default;
};

// The key behind one keystroke. None for fake keys, overruns and scan codes
// that no keyboard-page usage produces.
std::optional<KeyChange> DecodeKeyStroke(const RawKeyStroke& stroke);

}  // namespace kestrova::hid::win
