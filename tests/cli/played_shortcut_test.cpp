// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/played_shortcut.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/key_names.h"
#include "cli/shortcut.h"

namespace kestrova::cli {
namespace {

// A press braced as these cases fill it, with modifier bits, key usages and mouse buttons, and the
// text it must give.
struct PlayedCase {
  hid::Press press;
  std::string text;
};

class PlayedShortcutTest : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(PlayedShortcutTest, WritesThePressAsAssignTakesIt) {
  EXPECT_EQ(PlayedShortcutText(GetParam().press), GetParam().text);
}

// 0x93 = 0x80|0x10|0x02|0x01 gives four modifiers, written in bit order before the key. A usage
// with no key name comes out as usage:0x.., and an empty press comes out as empty text.
INSTANTIATE_TEST_SUITE_P(Presses, PlayedShortcutTest,
                         ::testing::Values(PlayedCase{{0x01, {0x3A}, 0}, "ctrl+f1"},
                                           PlayedCase{{0x93, {0x04}, 0}, "ctrl+shift+rctrl+rwin+a"},
                                           PlayedCase{{0, {0x68}, 0}, "usage:0x68"},  // F13: not on the keyboard
                                           PlayedCase{{0x04, {}, 0}, "alt"}, PlayedCase{{0, {}, 0x04}, "mouse:middle"},
                                           PlayedCase{{0, {}, 0x02}, "mouse:right"},
                                           PlayedCase{{0, {0x04, 0x05}, 0x01}, "a+b+mouse:left"}, PlayedCase{{}, ""}));

// Every key the on-screen keyboard has, and every usage it lacks, comes
// back through assign's parser as the same key.
TEST(PlayedShortcutRoundTrip, EveryUsageParsesBackToItself) {
  // Every nonzero usage, each held with modifiers 0x11 (ctrl and rctrl), must parse back to the
  // same KeyShortcut and be played by its own press.
  for (int usage = 1; usage <= 0xFF; ++usage) {
    const hid::Press press{0x11, {static_cast<std::uint8_t>(usage)}, 0};
    const std::string text = PlayedShortcutText(press);
    const Shortcut parsed = ParseShortcut(text);
    EXPECT_EQ(parsed, Shortcut(KeyShortcut{0x11, static_cast<std::uint8_t>(usage)})) << text;
    EXPECT_TRUE(PressPlays(press, parsed)) << text;
  }
  for (const char* mouse : {"mouse:left", "mouse:middle", "mouse:right"}) {
    const Shortcut parsed = ParseShortcut(mouse);
    // Each mouse text maps to its button bit (left 1, middle 4, right 2), which must write back to
    // the same text.
    const hid::Press press{0,
                           {},
                           static_cast<std::uint8_t>(std::string(mouse) == "mouse:left"     ? 1
                                                     : std::string(mouse) == "mouse:middle" ? 4
                                                                                            : 2)};
    EXPECT_EQ(PlayedShortcutText(press), mouse);
    EXPECT_TRUE(PressPlays(press, parsed)) << mouse;
  }
}

struct MismatchCase {
  std::string shortcut;
  hid::Press press;
};

class PressPlaysMismatchTest : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(PressPlaysMismatchTest, IsNoMatch) {
  EXPECT_FALSE(PressPlays(GetParam().press, ParseShortcut(GetParam().shortcut)));
}

// Any difference is no match: another modifier, another key, an extra key, no key at all, an extra
// click, another button, or a modifier added to a click.
INSTANTIATE_TEST_SUITE_P(Differences, PressPlaysMismatchTest,
                         ::testing::Values(MismatchCase{"ctrl+f1", {0x10, {0x3A}, 0}},  // right Ctrl for left
                                           MismatchCase{"ctrl+f1", {0x01, {0x3B}, 0}},  // another key
                                           MismatchCase{"ctrl+f1", {0x01, {0x3A, 0x04}, 0}},
                                           MismatchCase{"ctrl+f1", {0x01, {}, 0}},
                                           MismatchCase{"f1", {0, {0x3A}, 0x01}},  // and a click
                                           MismatchCase{"mouse:middle", {0, {}, 0x01}},
                                           MismatchCase{"mouse:middle", {0x01, {}, 0x04}}));

}  // namespace
}  // namespace kestrova::cli
