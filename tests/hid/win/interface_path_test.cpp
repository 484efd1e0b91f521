// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the device path out of an interface detail record stays inside
// the buffer, whatever size the system reports.

#include "hid/win/interface_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kestrova::hid::win {
namespace {

// The declared size of the detail record; DetailBufferSize never returns less than one byte more
// than this.
constexpr std::size_t kHeader = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);

// Sizes 0 to 3 cannot hold the 4-byte DWORD size field, so no buffer size comes back for them.
TEST(DetailBufferSize, NoBufferForASizeThatCannotHoldTheSizeField) {
  for (DWORD required = 0; required < 4; ++required) {
    EXPECT_FALSE(DetailBufferSize(required)) << required;
  }
}

// The result is the larger of the reported size and the header, plus one byte for a closing zero:
// 4 gives kHeader + 1, 200 gives 201.
TEST(DetailBufferSize, AlwaysHoldsTheRecordHeaderAndAClosingZero) {
  EXPECT_EQ(DetailBufferSize(4), kHeader + 1);
  EXPECT_EQ(DetailBufferSize(static_cast<DWORD>(kHeader)), kHeader + 1);
  EXPECT_EQ(DetailBufferSize(200), 201u);
}

// The bytes before DevicePath are filled with 0x7f, so they never read as a zero; when terminated,
// "xy" after the zero must not reach the path.
std::vector<char> Record(std::string_view path, bool terminated) {
  std::vector<char> record(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath), '\x7f');
  record.insert(record.end(), path.begin(), path.end());
  if (terminated) record.insert(record.end(), {'\0', 'x', 'y'});
  return record;
}

TEST(PathFromDetailRecord, StopsAtTheFirstZeroOrAtTheEndOfTheBuffer) {
  const std::string path = "\\\\?\\hid#vid_2704&pid_2018#7&1a2b&0&0000#{4d1e55b2}";
  EXPECT_EQ(PathFromDetailRecord(Record(path, true)), path);
  EXPECT_EQ(PathFromDetailRecord(Record(path, false)), path);
  EXPECT_EQ(PathFromDetailRecord(Record("", true)), "");
}

// Buffers that end at or before DevicePath's offset, the empty one included, give an empty path
// without reading past their end.
TEST(PathFromDetailRecord, ARecordNoLongerThanItsSizeFieldHasNoPath) {
  EXPECT_EQ(PathFromDetailRecord({}), "");
  const std::vector<char> header(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath), 'a');
  EXPECT_EQ(PathFromDetailRecord(header), "");
}

}  // namespace
}  // namespace kestrova::hid::win
