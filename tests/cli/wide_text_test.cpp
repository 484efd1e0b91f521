// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/wide_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace kestrova::cli {
namespace {

struct Case {
  std::string_view utf8;
  std::u16string_view utf16;
};

// Each case's UTF-8 and UTF-16 spell the same text.
constexpr Case kSameText[] = {
    {"", u""},
    {"list", u"list"},
    {"C:\\Profile\\p\xC3\xA9.json", u"C:\\Profile\\p\u00E9.json"},
    {"\xCE\xA9 \xE5\xBC\x80\xE5\x85\xB3", u"\u03A9 \u5F00\u5173"},
    // Beyond the basic plane: a surrogate pair.
    {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
    {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
};

TEST(WideTextTest, Utf8AndUtf16OfTheSameTextTurnIntoEachOther) {
  for (const Case& c : kSameText) {
    Utf8ToUtf16 decoder;
    // Feed returns the UTF-16 of each complete character it was given.
    EXPECT_EQ(decoder.Feed(c.utf8), c.utf16) << c.utf8;
    // Finish returns nothing here because every case ends on a complete character.
    EXPECT_EQ(decoder.Finish(), u"") << c.utf8;
    // The reverse direction must give back the same bytes, surrogate pairs included.
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(WideTextTest, WhatIsNoUtf8BecomesAReplacementCharacterAndReadingGoesOn) {
  // Each byte that cannot start or continue a valid sequence becomes its own U+FFFD, so the
  // overlong pair gives two and the encoded surrogate three. A valid start cut short by a new
  // start gives one U+FFFD for the whole cut part, following the Unicode practice of replacing
  // maximal subparts.
  const Case cases[] = {
      {"a\x80z", u"a\uFFFDz"},
      // An overlong '/': neither byte can be read.
      {"\xC0\xAF", u"\uFFFD\uFFFD"},
      // An encoded surrogate.
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      // Beyond U+10FFFF.
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF5x", u"\uFFFDx"},
      // A sequence cut short by a byte that starts anew.
      {"\xE5\xBCZ", u"\uFFFDZ"},
      {"\xE5\xBC\xE5\xBC\x80", u"\uFFFD\u5F00"},
  };
  for (const Case& c : cases) {
    Utf8ToUtf16 decoder;
    // PrintToString escapes the raw bytes so a failure shows them readably.
    EXPECT_EQ(decoder.Feed(c.utf8), c.utf16) << testing::PrintToString(std::string(c.utf8));
  }
}

TEST(WideTextTest, ACharacterSplitBetweenPiecesWaitsForItsEnd) {
  const std::string_view text = "p\xC3\xA9 \xE5\xBC\x80 \xF0\x9F\x98\x80.";
  const std::u16string whole = u"p\u00E9 \u5F00 \U0001F600.";
  // Splits run from 0 to text.size() inclusive, so one piece may be empty, and every split point
  // inside the 2-, 3- and 4-byte characters is tried.
  for (std::size_t split = 0; split <= text.size(); ++split) {
    Utf8ToUtf16 decoder;
    std::u16string pieces = decoder.Feed(text.substr(0, split));
    // The second Feed must finish the bytes the first one held back.
    pieces += decoder.Feed(text.substr(split));
    EXPECT_EQ(pieces, whole) << "split after byte " << split;
    EXPECT_EQ(decoder.Finish(), u"");
  }
}

TEST(WideTextTest, ACharacterThatNeverEndsIsReplacedAtTheFinish) {
  Utf8ToUtf16 decoder;
  // Three bytes of a four-byte character are held back, so only 'ok ' comes out.
  EXPECT_EQ(decoder.Feed("ok \xF0\x9F\x98"), u"ok ");
  // Finish turns the held bytes into a single U+FFFD.
  EXPECT_EQ(decoder.Finish(), u"\uFFFD");
  // After Finish the decoder holds nothing, so the next Feed starts clean.
  EXPECT_EQ(decoder.Feed("again"), u"again") << "nothing of the cut character is left";
}

TEST(WideTextTest, ALoneSurrogateBecomesAReplacementCharacterInUtf8) {
  const std::u16string high(1, char16_t{0xD83D});
  const std::u16string low(1, char16_t{0xDE00});
  EXPECT_EQ(Utf16ToUtf8(u"a" + high + u"z"), "a\xEF\xBF\xBDz");
  // The low surrogate comes first and the high one has nothing after it, so neither forms a pair
  // and each becomes EF BF BD.
  EXPECT_EQ(Utf16ToUtf8(low + high), "\xEF\xBF\xBD\xEF\xBF\xBD") << "a low one before a high one pairs with nothing";
  EXPECT_EQ(Utf16ToUtf8(u"x" + high), "x\xEF\xBF\xBD");
}

TEST(WideTextTest, AStreamHandsItsTextOnAsItIsWrittenAndJoinsSplitCharacters) {
  std::u16string shown;
  int handedOn = 0;
  {
    // The callback receives each piece of UTF-16 as the buffer hands it on; handedOn counts the
    // calls.
    WideTextStreamBuf buffer([&](std::u16string_view text) {
      shown += text;
      ++handedOn;
    });
    std::ostream stream(&buffer);
    stream << "profile C:\\p\xC3\xA9.json written\n";
    // The text arrives without any flush or endl.
    EXPECT_EQ(shown, u"profile C:\\p\u00E9.json written\n") << "nothing waits for a flush";
    // One character in two writes, then byte by byte.
    stream << "\xE5\xBC";
    // These bytes complete the character begun in the previous write.
    stream << "\x80 ";
    // put sends one byte at a time, so the buffer must join the two bytes of U+03A9 across calls.
    for (const char byte : std::string_view("\xCE\xA9")) stream.put(byte);
    EXPECT_EQ(shown, u"profile C:\\p\u00E9.json written\n\u5F00 \u03A9");
    const int before = handedOn;
    stream << "\xE5\xBC";
    // The callback is not called for an incomplete character, so the count stays the same.
    EXPECT_EQ(handedOn, before) << "half a character is not handed on";
  }
  // Leaving the block destroys the buffer, which hands on the held half character as U+FFFD.
  EXPECT_EQ(shown.back(), u'\uFFFD') << "a character cut short by the end shows as replaced";
}

}  // namespace
}  // namespace kestrova::cli
