// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/write_bound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace kestrova::hid {
namespace {

using std::chrono::milliseconds;

// Each case pairs a raw setting, as the environment would give it, with the bound WriteBoundFrom
// must return for it.
struct BoundCase {
  const char* setting;  // nullptr: the variable is not set
  milliseconds bound;
};

class WriteBoundSetting : public testing::TestWithParam<BoundCase> {};

TEST_P(WriteBoundSetting, GivesTheBoundOrKeepsTheDefault) {
  // Going by the cases, only a plain decimal integer from 1 to 10000 is taken. For example,
  // "10000" gives kLargestWriteBound while "10001" falls back to kWriteBound. Zero, a sign, a
  // unit, a leading space, a fraction, letters, a value too long for any integer and an empty or
  // unset setting all keep the default.
  EXPECT_EQ(WriteBoundFrom(GetParam().setting), GetParam().bound)
      << "setting: " << (GetParam().setting ? std::string("\"") + GetParam().setting + "\"" : "unset");
}

INSTANTIATE_TEST_SUITE_P(Settings, WriteBoundSetting,
                         testing::Values(BoundCase{nullptr, kWriteBound}, BoundCase{"", kWriteBound},
                                         BoundCase{"2000", milliseconds(2000)}, BoundCase{"1", milliseconds(1)},
                                         BoundCase{"10000", kLargestWriteBound}, BoundCase{"10001", kWriteBound},
                                         BoundCase{"0", kWriteBound}, BoundCase{"-300", kWriteBound},
                                         BoundCase{"300ms", kWriteBound}, BoundCase{" 300", kWriteBound},
                                         BoundCase{"1.5", kWriteBound}, BoundCase{"abc", kWriteBound},
                                         BoundCase{"99999999999999999999999", kWriteBound}));

}  // namespace
}  // namespace kestrova::hid
