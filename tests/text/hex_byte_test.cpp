// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/hex_byte.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace kestrova {
namespace {

struct HexCase {
  double value;
  const char* hex;
};
// With PrintTo, gtest names a failing parameter by its value instead of dumping its raw bytes.
void PrintTo(const HexCase& c, std::ostream* os) { *os << c.value; }

class HexByteTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexByteTest, RoundsKeepsLowBitsAndWritesTwoUpperCaseDigits) {
  const auto byte = LowByte(GetParam().value);
  // This is an ASSERT rather than an EXPECT, so the test stops before it dereferences an empty
  // optional.
  ASSERT_TRUE(byte.has_value()) << GetParam().value;
  EXPECT_EQ(HexDigits(*byte), GetParam().hex) << GetParam().value;
}

// The expected texts are the value rounded, then reduced modulo 256 in two's complement. For
// example, 260 becomes 260 − 256 = 4, giving "04". -4 becomes 252, giving "FC". -2.5 rounds to -2,
// giving "FE". 4294967301 keeps 5. 1e20 and the largest double are multiples of 256, so both give
// "00".
INSTANTIATE_TEST_SUITE_P(Values, HexByteTest,
                         ::testing::Values(HexCase{0, "00"}, HexCase{12, "0C"}, HexCase{58, "3A"}, HexCase{255, "FF"},
                                           HexCase{256, "00"}, HexCase{260, "04"}, HexCase{-1, "FF"}, HexCase{-4, "FC"},
                                           HexCase{-256, "00"}, HexCase{-257, "FF"},
                                           // halves go to the even neighbour
                                           HexCase{2.5, "02"}, HexCase{3.5, "04"}, HexCase{0.5, "00"},
                                           HexCase{1.5, "02"}, HexCase{-2.5, "FE"}, HexCase{-0.5, "00"},
                                           HexCase{2.4999, "02"}, HexCase{2.5001, "03"},
                                           // far beyond any integer type: the true low 8 bits
                                           HexCase{4294967296.0 + 5, "05"}, HexCase{-4294967296.0 - 1, "FF"},
                                           HexCase{1e20, "00"}, HexCase{std::numeric_limits<double>::max(), "00"}));

TEST(LowByte, RefusesValuesWithoutAnInteger) {
  // Infinities and NaN have no integer to round to, so LowByte answers with an empty optional
  // instead of a byte.
  EXPECT_FALSE(LowByte(std::numeric_limits<double>::infinity()).has_value());
  EXPECT_FALSE(LowByte(-std::numeric_limits<double>::infinity()).has_value());
  EXPECT_FALSE(LowByte(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(LowWord, KeepsSixteenBitsInTwosComplement) {
  // Sixteen bits wrap the same way as LowByte. 300 is 0x012C as it stands, and -5 becomes 65536 −
  // 5 = 65531, which is 0xFFFB.
  EXPECT_EQ(LowWord(300), 0x012C);
  EXPECT_EQ(LowWord(-5), 0xFFFB);
  EXPECT_EQ(LowWord(65535), 0xFFFF);
  EXPECT_EQ(LowWord(65536), 0);
  EXPECT_EQ(LowWord(-32768), 0x8000);
}

}  // namespace
}  // namespace kestrova
