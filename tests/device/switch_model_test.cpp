// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/switch_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kestrova::device {
namespace {

using Report = std::vector<std::uint8_t>;
using Record = SwitchModel::Record;

// The report a device with a 9-byte output report receives for a frame.
Report FrameReport(std::uint8_t command, std::uint8_t slot, Record data) {
  // Report ID 0x00 comes first, then the seven-byte frame (lead 0xAA, command, slot, four data
  // bytes), then one zero to fill the nine bytes.
  return {0x00, 0xAA, command, slot, data[0], data[1], data[2], data[3], 0x00};
}

TEST(SwitchModel, StartsWithEveryRecordZero) {
  const SwitchModel model;
  std::string expected;
  // Slots step by 4 from 00 to 7C, one per record and 32 in all, and each record is dumped as
  // 'slot: four bytes'.
  for (const char* slot :
       {"00", "04", "08", "0C", "10", "14", "18", "1C", "20", "24", "28", "2C", "30", "34", "38", "3C",
        "40", "44", "48", "4C", "50", "54", "58", "5C", "60", "64", "68", "6C", "70", "74", "78", "7C"}) {
    expected += std::string(slot) + ": 00 00 00 00\n";
  }
  EXPECT_EQ(model.Dump(), expected);
}

TEST(SwitchModel, StoresKeyAndMouseFramesInTheAddressedRecord) {
  SwitchModel model;

  // Slot 0x04 goes to record 1, slot 0x0C to record 3 and slot 0x7C to record 31.
  EXPECT_TRUE(model.ApplyReport(FrameReport(0x01, 0x04, {0x01, 0x3A, 0x00, 0x00})));
  EXPECT_TRUE(model.ApplyReport(FrameReport(0x02, 0x0C, {0xFE, 0x04, 0x00, 0x00})));
  EXPECT_TRUE(model.ApplyReport(FrameReport(0x01, 0x7C, {0x79, 0x01, 0x01, 0x2C})));

  EXPECT_EQ(model.record(1), (Record{0x01, 0x3A, 0x00, 0x00}));
  EXPECT_EQ(model.command(1), 0x01);
  EXPECT_EQ(model.record(3), (Record{0xFE, 0x04, 0x00, 0x00}));
  EXPECT_EQ(model.command(3), 0x02);
  EXPECT_EQ(model.record(31), (Record{0x79, 0x01, 0x01, 0x2C}));
  // A record never written keeps command 0.
  EXPECT_EQ(model.command(0), 0x00);
  const std::string dump = model.Dump();
  EXPECT_NE(dump.find("04: 01 3A 00 00\n"), std::string::npos);
  EXPECT_NE(dump.find("0C: FE 04 00 00\n"), std::string::npos);
  EXPECT_NE(dump.find("7C: 79 01 01 2C\n"), std::string::npos);
}

TEST(SwitchModel, LaterFrameReplacesTheRecord) {
  SwitchModel model;
  ASSERT_TRUE(model.ApplyReport(FrameReport(0x01, 0x00, {0x01, 0x3A, 0x00, 0x00})));
  // A later frame to the same slot replaces both the data and the command.
  ASSERT_TRUE(model.ApplyReport(FrameReport(0x02, 0x00, {0xFE, 0x01, 0x00, 0x00})));
  EXPECT_EQ(model.record(0), (Record{0xFE, 0x01, 0x00, 0x00}));
  EXPECT_EQ(model.command(0), 0x02);
}

TEST(SwitchModel, ZeroFillAfterTheFrameIsNotLookedAt) {
  SwitchModel model;
  // A 65-byte report with a stray nonzero byte at its end is still accepted, because only the
  // bytes of the frame are read.
  Report wide(65, 0x00);
  Report frame = FrameReport(0x01, 0x08, {0x02, 0x04, 0x00, 0x00});
  std::copy(frame.begin(), frame.end(), wide.begin());
  wide[64] = 0x55;
  EXPECT_TRUE(model.ApplyReport(wide));
  // Exactly the frame, nothing after it.
  EXPECT_TRUE(model.ApplyReport(Report(frame.begin(), frame.begin() + 8)));
  EXPECT_EQ(model.record(2), (Record{0x02, 0x04, 0x00, 0x00}));
}

struct MalformedCase {
  const char* what;
  Report report;
};

class SwitchModelRejects : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SwitchModelRejects, ReportAndChangesNothing) {
  SwitchModel model;
  // A record is stored first so that any change from a rejected report would show in the dump.
  ASSERT_TRUE(model.ApplyReport(FrameReport(0x01, 0x04, {0x01, 0x3A, 0x00, 0x00})));
  const std::string before = model.Dump();

  EXPECT_FALSE(model.ApplyReport(GetParam().report)) << GetParam().what;
  EXPECT_EQ(model.Dump(), before) << GetParam().what;
  // The command byte of record 1 is kept too, not only its data.
  EXPECT_EQ(model.command(1), 0x01);
}

// Rejected: fewer than eight bytes, a report ID other than 0x00, a lead other than 0xAA, commands
// other than 01 and 02, and slots that are not a multiple of 4 or are above 0x7C.
INSTANTIATE_TEST_SUITE_P(
    Malformed, SwitchModelRejects,
    ::testing::Values(MalformedCase{"empty", {}}, MalformedCase{"only the report ID", {0x00}},
                      MalformedCase{"frame cut short", {0x00, 0xAA, 0x01, 0x04, 0xFF, 0xFF, 0xFF}},
                      MalformedCase{"report ID 1", {0x01, 0xAA, 0x01, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
                      MalformedCase{"no lead byte", {0x00, 0xAB, 0x01, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
                      MalformedCase{"no report ID, frame first",
                                    {0xAA, 0x01, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                      MalformedCase{"command 00", FrameReport(0x00, 0x04, {0xFF, 0xFF, 0xFF, 0xFF})},
                      MalformedCase{"command 03", FrameReport(0x03, 0x04, {0xFF, 0xFF, 0xFF, 0xFF})},
                      MalformedCase{"slot between records", FrameReport(0x01, 0x06, {0xFF, 0xFF, 0xFF, 0xFF})},
                      MalformedCase{"slot past the last record", FrameReport(0x01, 0x80, {0xFF, 0xFF, 0xFF, 0xFF})},
                      MalformedCase{"slot FC", FrameReport(0x01, 0xFC, {0xFF, 0xFF, 0xFF, 0xFF})}));

TEST(SwitchModel, ClearingEverySlotFillsEveryRecord) {
  SwitchModel model;
  // The sum is cast back to uint8_t; after 0x7C the slot becomes 0x80, which ends the loop, so 32
  // reports are sent.
  for (std::uint8_t slot = 0; slot <= 0x7C; slot = static_cast<std::uint8_t>(slot + 4)) {
    ASSERT_TRUE(model.ApplyReport(FrameReport(0x01, slot, {0xFF, 0xFF, 0xFF, 0xFF}))) << int{slot};
  }
  // Every index up to kRecordCount must hold the fill, so no slot maps outside the 32 records.
  for (std::size_t index = 0; index < SwitchModel::kRecordCount; ++index) {
    EXPECT_EQ(model.record(index), (Record{0xFF, 0xFF, 0xFF, 0xFF})) << index;
  }
}

}  // namespace
}  // namespace kestrova::device
