// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrova::keys {

// One key of the on-screen keyboard: its caption and its HID usage on the
// keyboard page.
struct Key {
  int index;
  std::string_view caption;
  std::optional<std::uint8_t> usage;  // none for the spare "enter"
  // A spare key is no key of its own on the keyboard: "Numlock" repeats the
  // keypad's Num, "enter" has no usage. Neither is shown or named.
  bool spare = false;
};

constexpr int kKeyCount = 98;
constexpr int kSpareKeyIndex = 79;  // the one without a usage

// One row per key, by index.
const std::array<Key, kKeyCount>& KeyTable();

// The caption of the keyboard's key for a usage ("F1" for 0x3A); none when
// no key carries it.
std::optional<std::string_view> CaptionOfUsage(std::uint8_t usage);

}  // namespace kestrova::keys
