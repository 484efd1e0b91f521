// SPDX-License-Identifier: GPL-3.0-or-later
// A switch that stops taking reports, seen through the device link and the
// Linux port: how many writes wait out the bound, and which reports arrive.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "commands/device_commands.h"
#include "commands/link_frame_writer.h"
#include "file_switch_port.h"
#include "hid/device_link.h"
#include "hid/linux/hidraw_port.h"
#include "hid/report_encoding.h"
#include "hid/write_bound.h"
#include "settings/clearing.h"
#include "stalled_fifo.h"
#include "temp_tree.h"
#include "wait_until.h"

namespace kestrova::hid {

namespace {

using testing_linux::FileSwitchPort;
using testing_linux::StalledFifo;
using testing_linux::TempTree;
using Bytes = std::vector<std::uint8_t>;

constexpr WriteCounts kClearOnAStalledSwitch{.timedOut = 1, .failedBehindStuck = device::kRecordCount - 1};
constexpr WriteCounts kClearOnAHealthySwitch{.written = device::kRecordCount};

Bytes ClearReport(std::size_t record) {
  return OutputReport(settings::ClearFrame(record).bytes, FileSwitchPort::kOutputReportLength);
}

Bytes ClearReports() {
  Bytes all;
  for (std::size_t record = 0; record < device::kRecordCount; ++record) {
    const Bytes report = ClearReport(record);
    all.insert(all.end(), report.begin(), report.end());
  }
  return all;
}

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A foot switch that stopped taking reports, connected through a device
// link over the Linux port, as the window holds it.
class StalledSwitchOnLinuxPort : public testing::Test {
 protected:
  StalledSwitchOnLinuxPort() { link_.SetWantedIds("2704", "2018"); }

  void SetUp() override {
    ASSERT_TRUE(fifo_.stalled());
    ASSERT_NO_FATAL_FAILURE(Connect(fifo_.path()));
  }

  void Connect(const std::filesystem::path& node) {
    port_.PlugAt(node.string());
    ASSERT_TRUE(link_.FindDevice());
  }

  // The clear command, as the window runs it once the user has confirmed.
  commands::CommandResult Clear() {
    commands::LinkFrameWriter writer(link_);
    return commands::ClearAllRecords(writer);
  }

  // How the port's writes ended since the last call.
  WriteCounts TakeCounts() {
    const WriteCounts now = hidraw_.writeCounts();
    const WriteCounts since{now.written - seen_.written, now.failed - seen_.failed, now.timedOut - seen_.timedOut,
                            now.failedBehindStuck - seen_.failedBehindStuck};
    seen_ = now;
    return since;
  }

  TempTree tree_;
  StalledFifo fifo_{tree_.root() / "hidraw0"};
  HidrawPort hidraw_{HidrawLocations{tree_.root().string(), tree_.root().string()}};
  FileSwitchPort port_{hidraw_};
  DeviceLink link_{port_, nullptr};
  WriteCounts seen_;
};

// A clear on a hung switch waits out one bound, not 32; the frames after the
// stuck one are never sent, and once the switch takes reports again the same
// handle writes a whole clear.
TEST_F(StalledSwitchOnLinuxPort, ClearWaitsOutOneBound) {
  EXPECT_EQ(Clear().UnwrittenCount(), device::kRecordCount);
  EXPECT_EQ(TakeCounts(), kClearOnAStalledSwitch);

  // The stuck report may still go out late; the 31 behind it never do.
  EXPECT_EQ(fifo_.Release(ClearReport(0).size()), ClearReport(0));
  // The switch took the report, but the write ends a moment later on its own
  // thread; until then the handle still counts as stuck.
  ASSERT_TRUE(WaitUntil([this] { return !hidraw_.anyWriteStuck(); })) << "the stuck write never ended";

  EXPECT_TRUE(Clear().AllWritten());
  EXPECT_EQ(TakeCounts(), kClearOnAHealthySwitch);
  EXPECT_EQ(fifo_.Release(ClearReports().size()), ClearReports());
}

// A handle of its own gets a write of its own: the handle that the next
// discovery run opens tries once more (the switch still hangs), and a switch
// back at a new node after a replug takes every frame at once.
TEST_F(StalledSwitchOnLinuxPort, ReplacedHandleWritesAgain) {
  EXPECT_EQ(Clear().UnwrittenCount(), device::kRecordCount);
  EXPECT_EQ(TakeCounts(), kClearOnAStalledSwitch);

  ASSERT_TRUE(link_.FindDevice());
  EXPECT_EQ(Clear().UnwrittenCount(), device::kRecordCount);
  EXPECT_EQ(TakeCounts(), kClearOnAStalledSwitch) << "the next discovery run's handle";

  const std::filesystem::path replugged = tree_.root() / "hidraw1";
  testing_linux::WriteFile(replugged, "");
  ASSERT_NO_FATAL_FAILURE(Connect(replugged));
  EXPECT_TRUE(Clear().AllWritten());
  EXPECT_EQ(TakeCounts(), kClearOnAHealthySwitch);
  EXPECT_EQ(ReadAll(replugged), ClearReports());
}

// The system hands a closed descriptor's number to the next open. A stuck
// write on the closed one must not make that new handle fail.
TEST(HidrawStall, NumberOfAClosedStuckHandleWritesNormallyWhenReused) {
  TempTree tree;
  HidrawPort port(HidrawLocations{tree.root().string(), tree.root().string()});
  StalledFifo fifo(tree.root() / "hidraw0");
  ASSERT_TRUE(fifo.stalled());
  const std::filesystem::path other = tree.root() / "hidraw1";
  testing_linux::WriteFile(other, "");
  const Bytes report = ClearReport(0);

  DeviceHandle stuck = port.Open(fifo.path().string(), OpenMode::ReadWrite);
  ASSERT_TRUE(stuck.valid());
  EXPECT_FALSE(port.Write(stuck, report));
  ASSERT_EQ(port.writeCounts().timedOut, 1u);
  const std::intptr_t number = stuck.native();
  stuck.Close();

  const DeviceHandle reused = port.Open(other.string(), OpenMode::ReadWrite);
  ASSERT_EQ(reused.native(), number) << "the test meant to reuse the number";
  EXPECT_TRUE(port.Write(reused, report));
  EXPECT_EQ(port.writeCounts(), (WriteCounts{.written = 1, .timedOut = 1}));
  EXPECT_EQ(ReadAll(other), report);
}

}  // namespace
}  // namespace kestrova::hid
