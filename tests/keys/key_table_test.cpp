// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/key_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrova::keys {
namespace {

// Uses at(), so an index past the table throws and fails the test instead of reading outside it.
const Key& KeyAt(int index) { return KeyTable().at(static_cast<std::size_t>(index)); }

// Position i must hold the key whose own index is i, for all kKeyCount entries, so lookups by
// position and by index agree.
TEST(KeyTable, HasEveryIndexOnceInOrder) {
  for (int i = 0; i < kKeyCount; ++i) EXPECT_EQ(KeyAt(i).index, i);
}

// Three runs are checked against formulas. Indices 0–11 are F1–F12 with usages 58–69, and 41–49
// are digits 1–9 with usages 30–38. Indices 50–75 are A–Z with usages 4–29; for example, index 52
// is "C" with usage 6.
TEST(KeyTable, GeneratedRunsFollowTheirRules) {
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(KeyAt(i).caption, "F" + std::to_string(i + 1));
    EXPECT_EQ(KeyAt(i).usage, 58 + i);
  }
  for (int j = 1; j <= 9; ++j) {
    EXPECT_EQ(KeyAt(40 + j).caption, std::to_string(j));
    EXPECT_EQ(KeyAt(40 + j).usage, 29 + j);
  }
  for (int k = 0; k < 26; ++k) {
    EXPECT_EQ(KeyAt(50 + k).caption, std::string(1, static_cast<char>('A' + k)));
    EXPECT_EQ(KeyAt(50 + k).usage, 4 + k);
  }
}

// These are spot checks outside the generated runs. Index 79, "enter", is the one shown here with
// no usage at all, and indices 76 and 27 carry a space and a backslash as captions.
TEST(KeyTable, UsagesOfTheKeysAndNoneWhereAnIndexHasNone) {
  struct Expected {
    int index;
    int usage;
  };
  const Expected expected[] = {{0, 58},   {11, 69}, {12, 73}, {21, 83}, {27, 50}, {40, 39},
                               {41, 30},  {47, 36}, {49, 38}, {50, 4},  {75, 29}, {76, 44},
                               {31, 101}, {80, 40}, {81, 83}, {85, 95}, {96, 98}, {97, 99}};
  for (const auto& e : expected) EXPECT_EQ(KeyAt(e.index).usage, e.usage) << e.index;
  EXPECT_FALSE(KeyAt(79).usage.has_value());
  EXPECT_EQ(KeyAt(76).caption, " ");
  EXPECT_EQ(KeyAt(27).caption, "\\");
  EXPECT_EQ(KeyAt(79).caption, "enter");
}

// Only indices 21 and 79 may be marked spare; every other key must not be.
TEST(KeyTable, OnlyNumlockAndEnterAreSpare) {
  for (const Key& key : KeyTable()) EXPECT_EQ(key.spare, key.index == 21 || key.index == 79) << key.index;
}

// This is the reverse lookup. 0x53 names the keypad's "Num" rather than the spare "Numlock", 0x24
// and 0x5F both give "7", and usages with no key, including 0, give nullopt.
TEST(CaptionOfUsage, NamesTheKeyboardsOwnKey) {
  struct Case {
    std::uint8_t usage;
    std::optional<std::string_view> caption;
  };
  const Case cases[] = {
      {0x3A, "F1"},  {0x04, "A"},          {0x2C, " "},          {0x65, "Menu"},
      {0x53, "Num"},               // the keypad's key, not the spare "Numlock"
      {0x24, "7"},   {0x5F, "7"},  // the main block's 7 and the keypad's
      {0x32, "\\"},  {0x31, std::nullopt}, {0x68, std::nullopt}, {0x00, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CaptionOfUsage(c.usage), c.caption) << int{c.usage};
}

}  // namespace
}  // namespace kestrova::keys
