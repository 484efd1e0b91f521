// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/numeric_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

namespace kestrova {
namespace {

struct NumericCase {
  const char* text;
  double value;
};
// The text is printed in quotes so that an empty or blank case can still be told apart in the
// failure output.
void PrintTo(const NumericCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumericValueTest : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericValueTest, ReadsTheLeadingNumber) {
  // EXPECT_DOUBLE_EQ allows a few units of rounding, so a case such as "2.5E-1" compares equal to
  // 0.25.
  EXPECT_DOUBLE_EQ(NumericValue(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Reading stops at the first character that cannot continue the number. "1,5" gives 1, and an
// incomplete exponent such as "1e" or "1e+" is dropped. Blanks are removed first, so "3 e 2" reads
// as 3e2 = 300. "&H" reads hex and "&O" reads octal: "&H1F" gives 31 and "&O17" gives 15. "&o8"
// has no octal digit, so it gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, NumericValueTest,
                         ::testing::Values(NumericCase{"2", 2}, NumericCase{" 3", 3}, NumericCase{"4x", 4},
                                           NumericCase{"", 0}, NumericCase{"abc", 0},
                                           // blanks, tabs and line feeds vanish even inside the number
                                           NumericCase{"1 2", 12}, NumericCase{"\t1\n2 .5", 12.5},
                                           NumericCase{"- 7", -7}, NumericCase{"+8", 8}, NumericCase{"1.5", 1.5},
                                           NumericCase{".25", 0.25}, NumericCase{"1.", 1}, NumericCase{"1.125", 1.125},
                                           NumericCase{"1e3", 1000}, NumericCase{"2.5E-1", 0.25}, NumericCase{"1e", 1},
                                           NumericCase{"1e+", 1}, NumericCase{"3 e 2", 300}, NumericCase{"12abc", 12},
                                           NumericCase{"1,5", 1}, NumericCase{"&H1F", 31}, NumericCase{"&hff", 255},
                                           NumericCase{"&O17", 15}, NumericCase{"&o8", 0}, NumericCase{"&H", 0},
                                           NumericCase{"&X1", 0},
                                           NumericCase{"\r5", 0},  // a carriage return is not skipped
                                           NumericCase{"-", 0}, NumericCase{".", 0},
                                           NumericCase{"１２", 0}));  // full-width digits are not digits

TEST(LeadingNumber, TellsANumberFromNoNumber) {
  // LeadingNumber tells "no number" (empty optional) apart from "0". NumericValue gives 0 for
  // both, as the cases above show.
  EXPECT_FALSE(LeadingNumber("").has_value());
  EXPECT_FALSE(LeadingNumber("abc").has_value());
  EXPECT_FALSE(LeadingNumber("  - ").has_value());
  ASSERT_TRUE(LeadingNumber("0").has_value());
  EXPECT_EQ(*LeadingNumber("0"), 0);
}

TEST(LeadingNumber, HugeTextsStayFiniteOrBecomeInfinityWithoutUndefinedBehaviour) {
  // One hundred thousand nines is far above the largest double, which is about 1.8e308. The result
  // must be infinity, with the sign kept.
  const std::string manyDigits(100000, '9');
  EXPECT_TRUE(std::isinf(NumericValue(manyDigits)));
  EXPECT_TRUE(std::isinf(NumericValue("-" + manyDigits)));
  EXPECT_LT(NumericValue("-" + manyDigits), 0);
  EXPECT_TRUE(std::isinf(NumericValue("1e99999999999999999999")));
  // An exponent this far below the smallest double underflows to 0 instead of failing. The same
  // holds for a 1 after 5000 zeros.
  EXPECT_EQ(NumericValue("1e-99999999999999999999"), 0);
  EXPECT_EQ(NumericValue("0." + std::string(5000, '0') + "1"), 0);
  // 400 hex digits are 1600 bits, more than a double's exponent range of about 1024 bits, so the
  // result is infinity.
  EXPECT_TRUE(std::isinf(NumericValue("&H" + std::string(400, 'F'))));
  // 2^32 is exact in a double, so this checks that no 32-bit integer step sits on the way.
  EXPECT_DOUBLE_EQ(NumericValue("4294967296"), 4294967296.0);  // past 32 bits, still exact
}

TEST(ShortestDecimal, WritesTheNumberAsAUserReadsIt) {
  EXPECT_EQ(ShortestDecimal(1), "1");
  EXPECT_EQ(ShortestDecimal(3), "3");
  EXPECT_EQ(ShortestDecimal(0), "0");
  // Negative zero is written without its sign.
  EXPECT_EQ(ShortestDecimal(-0.0), "0");
  EXPECT_EQ(ShortestDecimal(1.5), "1.5");
  EXPECT_EQ(ShortestDecimal(-2), "-2");
  EXPECT_EQ(ShortestDecimal(65535), "65535");
}

TEST(ShortestDecimal, NeverWritesAnExponent) {
  EXPECT_EQ(ShortestDecimal(100000), "100000");
  EXPECT_EQ(ShortestDecimal(-1e6), "-1000000");
  // 1e21 is written with all its digits, not in exponent form.
  EXPECT_EQ(ShortestDecimal(1e21), "1000000000000000000000");
  EXPECT_EQ(ShortestDecimal(0.0001), "0.0001");
  EXPECT_EQ(ShortestDecimal(123456.5), "123456.5");
  // The extremes of double still fit and read back as themselves.
  for (const double extreme : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min()}) {
    const std::string text = ShortestDecimal(extreme);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    // The check uses exact equality, so ShortestDecimal must write enough digits to read back the
    // same double. This holds even at the largest double, which has 309 integer digits, and at
    // denorm_min with its long fraction.
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), extreme) << text;
  }
}

}  // namespace
}  // namespace kestrova
