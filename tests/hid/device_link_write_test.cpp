// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "device_link_fixture.h"

namespace kestrova::hid {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Record = device::SwitchModel::Record;

// Seven frame bytes. With a declared length of 9, they go out as report ID 00, the seven bytes,
// then one zero of padding.
constexpr std::array<std::uint8_t, 7> kKeyFrame = {0xAA, 0x01, 0x04, 0x01, 0x3A, 0x00, 0x00};

// A write before any discovery neither enumerates, writes nor reports a discovery result.
TEST_F(DeviceLinkTest, BeforeTheDeviceWasEverFoundNothingHappens) {
  footSwitch.PlugInto(port);

  link.WriteReport(kKeyFrame);

  EXPECT_THAT(port.calls(), IsEmpty());
  EXPECT_THAT(discoveryResults, IsEmpty());
}

// Exactly one write on write handle #1, 9 bytes long: 00, the frame, and 00.
TEST_F(DeviceLinkTest, ConnectedWritesOneReportOfTheDeclaredLengthAtOnce) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  port.TakeCalls();

  link.WriteReport(kKeyFrame);

  EXPECT_THAT(port.TakeCalls(), ElementsAre("write #1 00 AA 01 04 01 3A 00 00 00"));
  EXPECT_EQ(footSwitch.model().record(1), (Record{0x01, 0x3A, 0x00, 0x00}));
  EXPECT_EQ(footSwitch.model().command(1), 0x01);
}

// With a declared length of 65, byte 0 is always the report ID 0 and the frame starts at index 1.
// The empty frame becomes 65 zero bytes.
TEST_F(DeviceLinkTest, ConnectedWritesTheLengthTheDeviceDeclares) {
  PlugUnnamed("wide", {0x2704, 0x2018}).outputReportLength = 65;
  ASSERT_TRUE(link.FindDevice());

  link.WriteReport(kKeyFrame);
  link.WriteReport({});

  ASSERT_EQ(port.writes().size(), 2u);
  for (const auto& written : port.writes()) {
    ASSERT_EQ(written.report.size(), 65u);
    EXPECT_EQ(written.report[0], 0x00);
  }
  EXPECT_EQ(port.writes()[0].report[1], 0xAA);
  // An empty frame is a full report of zeros.
  EXPECT_EQ(std::count(port.writes()[1].report.begin(), port.writes()[1].report.end(), 0), 65);
}

// After a loss, the write first runs one discovery, which takes the new pair #3/#4, then writes
// through #3.
TEST_F(DeviceLinkTest, LostRunsDiscoveryOnceThenWrites) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  footSwitch.UnplugFrom(port);
  ASSERT_FALSE(link.FindDevice());
  footSwitch.PlugInto(port);
  port.TakeCalls();

  link.WriteReport(kKeyFrame);

  EXPECT_THAT(port.TakeCalls(),
              ElementsAre("enumerate", "open footswitch/vendor rw #3", "attributes #3", "caps #3",
                          "open footswitch/vendor overlapped #4", "write #3 00 AA 01 04 01 3A 00 00 00"));
  EXPECT_TRUE(link.deviceConnected());
  EXPECT_THAT(discoveryResults, ElementsAre(true, false, true));
  EXPECT_EQ(footSwitch.model().record(1), (Record{0x01, 0x3A, 0x00, 0x00}));
}

// While the device stays gone, each of the 32 writes runs exactly one enumeration and writes
// nothing.
TEST_F(DeviceLinkTest, LostAndStillGoneRunsDiscoveryOnceInsteadOfWriting) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  footSwitch.UnplugFrom(port);
  ASSERT_FALSE(link.FindDevice());
  port.TakeCalls();

  // As the clearing command does: 32 frames back to back.
  for (int slot = 0; slot < 32; ++slot) {
    link.WriteReport(std::array<std::uint8_t, 7>{0xAA, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_THAT(port.TakeCalls(), ElementsAre("enumerate")) << "frame " << slot;
  }
  EXPECT_TRUE(port.writes().empty());
  EXPECT_FALSE(link.deviceConnected());
  EXPECT_TRUE(link.deviceFoundOnce());
}

// The unplug is not yet noticed, so the write goes to the stale handle #1 and the model stays
// unchanged. The link reads as connected until the next FindDevice.
TEST_F(DeviceLinkTest, UnpluggedBeforeTheNextTickTheWriteFailsSilently) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  footSwitch.UnplugFrom(port);
  port.TakeCalls();

  link.WriteReport(kKeyFrame);

  EXPECT_THAT(port.TakeCalls(), ElementsAre("write #1 00 AA 01 04 01 3A 00 00 00"));
  EXPECT_EQ(footSwitch.model().record(1), (Record{}));
  EXPECT_TRUE(link.deviceConnected());
  EXPECT_FALSE(link.FindDevice());
}

// A failed write is attempted once and does not mark the device lost.
TEST_F(DeviceLinkTest, RefusedWriteLeavesTheConnectionAsItWas) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  port.interfaceAt(footSwitch.vendorPath()).writesFail = true;

  link.WriteReport(kKeyFrame);

  EXPECT_EQ(port.writes().size(), 1u);
  EXPECT_TRUE(link.deviceConnected());
  EXPECT_EQ(footSwitch.model().record(1), (Record{}));
}

// An output report length of 0 means no write call at all.
TEST_F(DeviceLinkTest, DeviceWithoutOutputReportGetsNothing) {
  PlugUnnamed("input-only", {0x2704, 0x2018}).outputReportLength = 0;
  ASSERT_TRUE(link.FindDevice());
  ASSERT_EQ(link.outputReportLength(), 0);
  port.TakeCalls();

  link.WriteReport(kKeyFrame);

  EXPECT_THAT(port.calls(), IsEmpty());
}

// When capabilities were never read, the length is taken as nothing and no write is made.
TEST_F(DeviceLinkTest, CapabilitiesNeverReadMeanNothingToWrite) {
  PlugUnnamed("no-caps", {0x2704, 0x2018}).outputReportLength = std::nullopt;
  ASSERT_TRUE(link.FindDevice());
  port.TakeCalls();

  link.WriteReport(kKeyFrame);

  EXPECT_THAT(port.calls(), IsEmpty());
}

// A 0/0 connection to an interface that never opened has no write handle, so nothing is written.
TEST_F(DeviceLinkTest, ConnectedWithoutAWriteHandleWritesNothing) {
  port.Plug({.path = "dead", .openFailure = OpenFailure::Other});
  link.SetWantedIds("0", "0");
  ASSERT_TRUE(link.FindDevice());
  port.TakeCalls();

  link.WriteReport(kKeyFrame);

  EXPECT_THAT(port.calls(), IsEmpty());
}

// After unload the closed handle is not written to, and no discovery is started either.
TEST_F(DeviceLinkTest, AfterUnloadTheClosedHandleIsNotWrittenTo) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  link.CloseHidHandle();
  link.CloseReadHandle();
  port.TakeCalls();

  link.WriteReport(kKeyFrame);

  EXPECT_THAT(port.calls(), IsEmpty());
}

// Whether the report went out, for each way it can fail to.
TEST(DeviceLinkWriteResult, TrueOnlyWhenTheReportWentOut) {
  // A label for failure messages, the setup step, and the WriteReport result expected afterwards.
  struct Case {
    const char* what;
    // Brings the link into the situation; returns false if it could not.
    std::function<bool(testing::FakeHidPort&, testing::SimulatedFootSwitch&, DeviceLink&)> arrange;
    bool written;
  };
  // Plugs the switch and runs one discovery, returning whether it was found.
  const auto connect = [](testing::FakeHidPort& port, testing::SimulatedFootSwitch& footSwitch, DeviceLink& link) {
    footSwitch.PlugInto(port);
    return link.FindDevice();
  };
  const Case cases[] = {
      {"connected", connect, true},
      {"never connected",
       [](auto& port, auto& footSwitch, auto&) {
         footSwitch.PlugInto(port);
         return true;
       },
       false},
      {"lost and not found again",
       [&](auto& port, auto& footSwitch, auto& link) {
         if (!connect(port, footSwitch, link)) return false;
         footSwitch.UnplugFrom(port);
         // Succeeds only when discovery confirms the switch is gone.
         return !link.FindDevice();
       },
       false},
      {"unplugged before the next tick",
       [&](auto& port, auto& footSwitch, auto& link) {
         // found is taken before the unplug, so the setup reports success while the link still
         // holds the stale handle.
         const bool found = connect(port, footSwitch, link);
         footSwitch.UnplugFrom(port);
         return found;
       },
       false},
      {"write error",
       [&](auto& port, auto& footSwitch, auto& link) {
         const bool found = connect(port, footSwitch, link);
         port.interfaceAt(footSwitch.vendorPath()).writesFail = true;
         return found;
       },
       false},
      {"no output report",
       [](auto& port, auto&, auto& link) {
         port.Plug({.path = "input-only", .ids = {0x2704, 0x2018}, .outputReportLength = 0});
         return link.FindDevice();
       },
       false},
      {"no valid handle",
       [](auto& port, auto&, auto& link) {
         port.Plug({.path = "dead", .openFailure = OpenFailure::Other});
         link.SetWantedIds("0", "0");
         return link.FindDevice();
       },
       false},
      {"handle closed at unload",
       [&](auto& port, auto& footSwitch, auto& link) {
         const bool found = connect(port, footSwitch, link);
         link.CloseHidHandle();
         return found;
       },
       false},
  };
  // Each case gets its own port, switch and link with no discovery callback. The IDs are set here
  // because there is no fixture to do it.
  for (const Case& c : cases) {
    testing::FakeHidPort port;
    testing::SimulatedFootSwitch footSwitch;
    DeviceLink link{port, nullptr};
    link.SetWantedIds("2704", "2018");
    // Stops at the first case whose setup did not reach the intended state, so a wrong result
    // cannot come from a wrong setup.
    ASSERT_TRUE(c.arrange(port, footSwitch, link)) << c.what;
    EXPECT_EQ(link.WriteReport(kKeyFrame), c.written) << c.what;
  }
}

}  // namespace
}  // namespace kestrova::hid
