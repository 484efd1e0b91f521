// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/clearing.h"
#include "settings/playback.h"
#include "settings/settings_record.h"

namespace kestrova::settings {
namespace {

// The byte after 7C is 79 when power-on run is set and 00 otherwise. The next byte is 01 or 00 for
// play mode, and the two delay bytes stay zero.
TEST(PlaybackFrame, CombinesPowerOnRunAndPlayMode) {
  EXPECT_EQ(device::FrameText(PlaybackFrame(true, true)), "AA 01 7C 79 01 00 00");
  EXPECT_EQ(device::FrameText(PlaybackFrame(true, false)), "AA 01 7C 79 00 00 00");
  EXPECT_EQ(device::FrameText(PlaybackFrame(false, true)), "AA 01 7C 00 01 00 00");
  EXPECT_EQ(device::FrameText(PlaybackFrame(false, false)), "AA 01 7C 00 00 00 00");
}

// The third byte is the record index times four (3 gives 0C, 30 gives 78), written in upper-case
// hex and followed by four FF bytes.
TEST(ClearFrame, AddressesEveryRecordInUpperCase) {
  EXPECT_EQ(device::FrameText(ClearFrame(0)), "AA 01 00 FF FF FF FF");
  EXPECT_EQ(device::FrameText(ClearFrame(3)), "AA 01 0C FF FF FF FF");
  EXPECT_EQ(device::FrameText(ClearFrame(30)), "AA 01 78 FF FF FF FF");
  EXPECT_EQ(device::FrameText(ClearFrame(device::kRecordCount - 1)), "AA 01 7C FF FF FF FF");
}

// One builder makes the record at 7C for the key delay, the playback
// options and a whole profile.
TEST(SettingsRecordFrame, CarriesPowerOnRunPlayModeAndDelayHighByteFirst) {
  // 300 is 0x012C and goes out as 01 2C, and 0x0100 goes out as 01 00, which shows the high byte
  // comes first.
  EXPECT_EQ(device::FrameText(SettingsRecordFrame(true, true, 300)), "AA 01 7C 79 01 01 2C");
  EXPECT_EQ(device::FrameText(SettingsRecordFrame(false, false, 0xFFFF)), "AA 01 7C 00 00 FF FF");
  EXPECT_EQ(device::FrameText(SettingsRecordFrame(false, true, 0x0100)), "AA 01 7C 00 01 01 00");
}

}  // namespace
}  // namespace kestrova::settings
