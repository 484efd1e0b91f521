// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/shortcut.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cli/input_error.h"
#include "cli/key_names.h"
#include "input_error_matcher.h"
#include "keys/key_table.h"

namespace kestrova::cli {
namespace {

struct GoodCase {
  const char* text;
  Shortcut expected;
};

TEST(ShortcutTest, ReadsModifiersKeysUsagesAndMouseButtons) {
  // The modifier byte follows from the names each case carries: ctrl gives 0x01, shift 0x02, alt
  // 0x04, rwin with ralt 0xC0, and all eight names together 0xFF. Key, modifier and mouse names
  // are read without regard to case.
  const GoodCase cases[] = {
      {"ctrl+f1", KeyShortcut{0x01, 0x3A}},
      {"F1", KeyShortcut{0x00, 0x3A}},
      {"CTRL+Shift+A", KeyShortcut{0x03, 0x04}},
      {"shift+f5", KeyShortcut{0x02, 0x3E}},
      {"ctrl+shift+alt+win+rctrl+rshift+ralt+rwin+z", KeyShortcut{0xFF, 0x1D}},
      {"rwin+ralt+enter", KeyShortcut{0xC0, 0x28}},
      {"esc", KeyShortcut{0x00, 0x29}},
      // The main block's 7 and the keypad's 7 are different keys.
      {"7", KeyShortcut{0x00, 0x24}},
      {"kp7", KeyShortcut{0x00, 0x5F}},
      // A '+' inside a key name is not a separator.
      {"ctrl+kp+", KeyShortcut{0x01, 0x57}},
      {"kp+", KeyShortcut{0x00, 0x57}},
      {"space", KeyShortcut{0x00, 0x2C}},
      {"alt+left", KeyShortcut{0x04, 0x50}},
      // The backslash key carries the usage the on-screen keyboard gives it.
      {"\\", KeyShortcut{0x00, 0x32}},
      {"menu", KeyShortcut{0x00, 0x65}},
      {"usage:0x68", KeyShortcut{0x00, 0x68}},
      {"ctrl+usage:0x73", KeyShortcut{0x01, 0x73}},
      {"usage:0XfF", KeyShortcut{0x00, 0xFF}},
      {"usage:0x0", KeyShortcut{0x00, 0x00}},
      {"mouse:left", MouseShortcut{0}},
      {"mouse:middle", MouseShortcut{1}},
      {"Mouse:Right", MouseShortcut{2}},
  };
  for (const GoodCase& c : cases) {
    // SCOPED_TRACE tags any failure inside the loop with the text being parsed, since all cases
    // share one test.
    SCOPED_TRACE(c.text);
    // The whole Shortcut is compared, so a key case must not come back as a mouse case; a mouse
    // case holds only its button index: left 0, middle 1, right 2.
    EXPECT_EQ(ParseShortcut(c.text), c.expected);
  }
}

struct BadCase {
  const char* text;
  const char* message;
};

TEST(ShortcutTest, RefusesWhatItCannotReadAndSaysWhy) {
  // Spaces are not trimmed: in 'ctrl + a' the first part is read as the modifier 'ctrl ' with its
  // space, and it fails there. A usage must be 0x followed by hex that fits in one byte, so 0x100,
  // a bare 0x and a missing 0x are refused alike.
  const BadCase cases[] = {
      {"", "empty shortcut"},
      {"ctlr+a", "unknown modifier 'ctlr'"},
      {"lctrl+a", "unknown modifier 'lctrl'"},
      {"ctrl+foo", "unknown key 'foo'"},
      {"f13", "unknown key 'f13'"},
      {"ctrl", "has no key"},
      {"ctrl+", "has no key"},
      {"ctrl+shift", "has no key"},
      {"ctrl+ctrl+a", "modifier 'ctrl' given twice"},
      {"ctrl+mouse:left", "a mouse click takes no modifiers"},
      {"mouse:back", "unknown mouse button"},
      {"usage:68", "usage:0xNN"},
      {"usage:0x", "usage:0xNN"},
      {"usage:0x100", "usage:0xNN"},
      {"usage:0xzz", "usage:0xNN"},
      {"ctrl + a", "unknown modifier 'ctrl '"},
      // The spare key has no code and is not on the keyboard.
      {"kpenter", "unknown key"},
  };
  for (const BadCase& c : cases) {
    // The lambda drops what ParseShortcut returns; only the refusal it raises and its message are
    // checked.
    EXPECT_TRUE(RefusedWith([&c] { ParseShortcut(c.text); }, c.message)) << c.text;
  }
}

TEST(KeyNamesTest, EveryShownKeyHasItsOwnNameThatLeadsBackToItsUsage) {
  std::set<std::string> names;
  std::size_t shownWithCode = 0;
  // Only keys that are not spare and have a nonzero usage are counted, because those are the keys
  // KeyNames must cover.
  for (const keys::Key& key : keys::KeyTable()) {
    if (!key.spare && key.usage) ++shownWithCode;
  }
  for (const NamedKey& key : KeyNames()) {
    // insert leaves .second false for a name already in the set, which flags two keys sharing a
    // name.
    EXPECT_TRUE(names.insert(key.name).second) << "two keys named " << key.name;
    // Names must already be lowercase, since the parser accepts any case and a mixed-case name
    // would not match what it reads back.
    EXPECT_EQ(key.name, AsciiLowerCase(key.name));
    EXPECT_EQ(key.name.find(' '), std::string::npos) << "'" << key.name << "' cannot be typed as one word";
    const auto parsed = ParseShortcut(key.name);
    // A bare name must parse to its own usage with a zero modifier byte.
    EXPECT_EQ(parsed, Shortcut(KeyShortcut{0, key.usage})) << key.name;
  }
  // A matching count ties the name list to the table, so a key given a code in the table must also
  // be given a name.
  EXPECT_EQ(KeyNames().size(), shownWithCode);
}

}  // namespace
}  // namespace kestrova::cli
