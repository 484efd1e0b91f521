// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/key_table.h"

#include <algorithm>

namespace kestrova::keys {
namespace {

// index, caption, usage (none for the spare key "enter"), spare.
// clang-format off
constexpr std::array<Key, kKeyCount> kKeys = {{
    {0, "F1", 0x3A},
    {1, "F2", 0x3B},
    {2, "F3", 0x3C},
    {3, "F4", 0x3D},
    {4, "F5", 0x3E},
    {5, "F6", 0x3F},
    {6, "F7", 0x40},
    {7, "F8", 0x41},
    {8, "F9", 0x42},
    {9, "F10", 0x43},
    {10, "F11", 0x44},
    {11, "F12", 0x45},
    {12, "Insert", 0x49},
    {13, "PrtSC", 0x46},
    {14, "Delete", 0x4C},
    {15, "Pause", 0x48},
    {16, "-", 0x2D},
    {17, "=", 0x2E},
    {18, "Backspace", 0x2A},
    {19, "Home", 0x4A},
    {20, "End", 0x4D},
    {21, "Numlock", 0x53, true},
    {22, "Scroll", 0x47},
    {23, ",", 0x36},
    {24, ".", 0x37},
    {25, ";", 0x33},
    {26, "'", 0x34},
    {27, "\\", 0x32},
    {28, "/", 0x38},
    {29, "[", 0x2F},
    {30, "]", 0x30},
    {31, "Menu", 0x65},
    {32, "↑", 0x52},
    {33, "↓", 0x51},
    {34, "←", 0x50},
    {35, "→", 0x4F},
    {36, "Esc", 0x29},
    {37, "~", 0x35},
    {38, "Tab", 0x2B},
    {39, "Caps", 0x39},
    {40, "0", 0x27},
    {41, "1", 0x1E},
    {42, "2", 0x1F},
    {43, "3", 0x20},
    {44, "4", 0x21},
    {45, "5", 0x22},
    {46, "6", 0x23},
    {47, "7", 0x24},
    {48, "8", 0x25},
    {49, "9", 0x26},
    {50, "A", 0x04},
    {51, "B", 0x05},
    {52, "C", 0x06},
    {53, "D", 0x07},
    {54, "E", 0x08},
    {55, "F", 0x09},
    {56, "G", 0x0A},
    {57, "H", 0x0B},
    {58, "I", 0x0C},
    {59, "J", 0x0D},
    {60, "K", 0x0E},
    {61, "L", 0x0F},
    {62, "M", 0x10},
    {63, "N", 0x11},
    {64, "O", 0x12},
    {65, "P", 0x13},
    {66, "Q", 0x14},
    {67, "R", 0x15},
    {68, "S", 0x16},
    {69, "T", 0x17},
    {70, "U", 0x18},
    {71, "V", 0x19},
    {72, "W", 0x1A},
    {73, "X", 0x1B},
    {74, "Y", 0x1C},
    {75, "Z", 0x1D},
    {76, " ", 0x2C},
    {77, "PgUp", 0x4B},
    {78, "PgDn", 0x4E},
    {79, "enter", std::nullopt, true},
    {80, "Enter", 0x28},
    {81, "Num", 0x53},
    {82, "/", 0x54},
    {83, "*", 0x55},
    {84, "-", 0x56},
    {85, "7", 0x5F},
    {86, "8", 0x60},
    {87, "9", 0x61},
    {88, "+", 0x57},
    {89, "4", 0x5C},
    {90, "5", 0x5D},
    {91, "6", 0x5E},
    {92, "1", 0x59},
    {93, "2", 0x5A},
    {94, "3", 0x5B},
    {95, "Ent", 0x58},
    {96, "0", 0x62},
    {97, "./Del", 0x63},
}};
// clang-format on

}  // namespace

// There is one static table, and each row's index equals its position: KeyTable()[i].index == i
// for i from 0 to 97. The spare rows are included, so callers that show keys must skip them
// themselves.
const std::array<Key, kKeyCount>& KeyTable() { return kKeys; }

// This is a linear scan of all 98 rows, and it stops at the first non-spare row whose usage
// matches. Skipping spares matters for 0x53: "Numlock" (row 21) comes before "Num" (row 81), so
// without the test the log would show the spare caption. Usage 0x68 is on no row and gives
// nullopt. Display callers then fall back to the hexadecimal form.
std::optional<std::string_view> CaptionOfUsage(std::uint8_t usage) {
  // The spare "enter" row has an empty usage. An empty optional never compares equal to a byte, so
  // that row could not match even without the spare test.
  const auto key = std::ranges::find_if(kKeys, [usage](const Key& k) { return !k.spare && k.usage == usage; });
  // The caption views a string literal, so the returned view stays valid for the whole run of the
  // program.
  if (key == kKeys.end()) return std::nullopt;
  return key->caption;
}

}  // namespace kestrova::keys
