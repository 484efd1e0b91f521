// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three buttons of a raw mouse record, without the Windows headers.

#include <cstdint>
#include <vector>

namespace kestrova::hid::win {

// The record's button flags, as the system defines them: for each button a
// "went down" and a "went up" bit.
inline constexpr std::uint16_t kLeftButtonDown = 0x0001;
inline constexpr std::uint16_t kLeftButtonUp = 0x0002;
inline constexpr std::uint16_t kRightButtonDown = 0x0004;
inline constexpr std::uint16_t kRightButtonUp = 0x0008;
inline constexpr std::uint16_t kMiddleButtonDown = 0x0010;
inline constexpr std::uint16_t kMiddleButtonUp = 0x0020;

// The buttons held (bit 0 left, 1 right, 2 middle) that one record's flags
// lead through, starting from `held`: each entry differs from the one
// before, and the list is empty when no button changed (movement, wheel,
// other buttons). A record can carry both bits of one button; a button held
// before then went up and down again, one not held went down and up again,
// and the state in between is listed too, so no click is lost.
std::vector<std::uint8_t> ButtonsAfter(std::uint8_t held, std::uint16_t buttonFlags);

}  // namespace kestrova::hid::win
