// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/key_delay.h"

#include <gtest/gtest.h>

#include <ostream>

#include "text/numeric_value.h"

namespace kestrova::settings {
namespace {

// One typed delay text, the frame it must produce and, when logged is true, the exact log line.
struct DelayCase {
  const char* text;
  const char* frame;
  bool logged;
  const char* logText;  // when logged
};
// gtest calls this to print a parameter, so a failing case is named by its text.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class KeyDelayTest : public ::testing::TestWithParam<DelayCase> {};

// The frame comes from the delay converted from the text, but the log decision looks at the parsed
// text itself, so "0.4" gives a 0 ms frame yet is still logged.
TEST_P(KeyDelayTest, FrameAndLogLineFollowTheText) {
  const DelayCase& c = GetParam();
  const double delay = KeyDelayMilliseconds(NumericValue(c.text));
  EXPECT_EQ(device::FrameText(KeyDelayFrame(delay)), c.frame) << '"' << c.text << '"';
  EXPECT_EQ(ShouldLogKeyDelay(NumericValue(c.text)), c.logged) << '"' << c.text << '"';
  if (c.logged) {
    EXPECT_EQ(Render(KeyDelayLog(delay)), c.logText);
  }
}

// The last two frame bytes are the delay as 16 bits, high byte first: 300 = 0x012C gives 01 2C and
// -5 gives FF FB. Halves go to the even neighbour (2.5 to 2, 3.5 to 4), and text that does not
// parse counts as 0. A leading number is kept, so "12abc" gives 12. Zero and negative delays are
// not logged.
INSTANTIATE_TEST_SUITE_P(
    Texts, KeyDelayTest,
    ::testing::Values(DelayCase{"0", "AA 01 7C 79 01 00 00", false, ""},
                      DelayCase{"300", "AA 01 7C 79 01 01 2C", true, "按键延时响应时间：300 ms"},
                      DelayCase{"65535", "AA 01 7C 79 01 FF FF", true, "按键延时响应时间：65535 ms"},
                      DelayCase{"40000", "AA 01 7C 79 01 9C 40", true, "按键延时响应时间：40000 ms"},
                      DelayCase{"abc", "AA 01 7C 79 01 00 00", false, ""},
                      DelayCase{"", "AA 01 7C 79 01 00 00", false, ""},
                      DelayCase{"12abc", "AA 01 7C 79 01 00 0C", true, "按键延时响应时间：12 ms"},
                      DelayCase{"2.5", "AA 01 7C 79 01 00 02", true, "按键延时响应时间：2 ms"},
                      DelayCase{"3.5", "AA 01 7C 79 01 00 04", true, "按键延时响应时间：4 ms"},
                      DelayCase{"0.4", "AA 01 7C 79 01 00 00", true, "按键延时响应时间：0 ms"},
                      DelayCase{"-5", "AA 01 7C 79 01 FF FB", false, ""},
                      DelayCase{"-32768", "AA 01 7C 79 01 80 00", false, ""},
                      // below -32768 there is no 16-bit form: held at the lowest one
                      DelayCase{"-40000", "AA 01 7C 79 01 80 00", false, ""}));

// Replacement text comes back only above 65535. That includes a fraction just above it and a
// number far too long for any integer type. Unparsable and negative text get none.
TEST(KeyDelayCap, CapsOnlyAbove65535) {
  EXPECT_EQ(CappedKeyDelayText("70000"), "65535");
  EXPECT_EQ(CappedKeyDelayText("65535.5"), "65535");
  EXPECT_EQ(CappedKeyDelayText(std::string(1000, '9')), "65535");
  EXPECT_FALSE(CappedKeyDelayText("65535").has_value());
  EXPECT_FALSE(CappedKeyDelayText("abc").has_value());
  EXPECT_FALSE(CappedKeyDelayText("-70000").has_value());
}

// Only the sixth byte follows the check box; the rest of the frame is fixed.
TEST(LongPress, CarriesTheCheckBoxValue) {
  EXPECT_EQ(device::FrameText(LongPressFrame(false)), "AA 01 78 79 01 00 00");
  EXPECT_EQ(device::FrameText(LongPressFrame(true)), "AA 01 78 79 01 01 00");
}

}  // namespace
}  // namespace kestrova::settings
