// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "device_link_fixture.h"

namespace kestrova::hid {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The numeric form of the fixture's wanted texts "2704" / "2018", read as hexadecimal.
constexpr DeviceIds kSwitchIds{0x2704, 0x2018};

// Shows the order of one discovery: enumerate, open read-write, read attributes, read capabilities
// for the output report length, then open the overlapped read handle. The fake numbers handles in
// the order they open, starting at 1.
TEST_F(DeviceLinkTest, FirstRunOpensBothHandlesAndReadsTheReportLength) {
  PlugUnnamed("hid-0", kSwitchIds);

  EXPECT_TRUE(link.FindDevice());

  EXPECT_THAT(port.TakeCalls(),
              ElementsAre("enumerate", "open hid-0 rw #1", "attributes #1", "caps #1", "open hid-0 overlapped #2"));
  EXPECT_TRUE(link.deviceConnected());
  EXPECT_TRUE(link.deviceFoundOnce());
  EXPECT_EQ(link.interfacePath(), "hid-0");
  EXPECT_EQ(link.outputReportLength(), 9);
  EXPECT_EQ(link.hidHandle().native(), 1);
  EXPECT_EQ(link.readHandle().native(), 2);
  EXPECT_THAT(discoveryResults, ElementsAre(true));
}

// The mouse is opened only to learn its IDs and is closed at once. switch-b is never opened, so
// its length of 65 never shows.
TEST_F(DeviceLinkTest, FirstMatchingInterfaceWinsAndOthersAreClosedAtOnce) {
  PlugUnnamed("mouse", {0x046D, 0xC077});
  PlugUnnamed("switch-a", kSwitchIds).outputReportLength = 9;
  PlugUnnamed("switch-b", kSwitchIds).outputReportLength = 65;

  EXPECT_TRUE(link.FindDevice());

  EXPECT_THAT(port.TakeCalls(),
              ElementsAre("enumerate", "open mouse rw #1", "attributes #1", "close #1", "open switch-a rw #2",
                          "attributes #2", "caps #2", "open switch-a overlapped #3"));
  EXPECT_EQ(link.interfacePath(), "switch-a");
  EXPECT_EQ(link.outputReportLength(), 9);
}

// A failed open takes no handle number, so "mute" gets #1. The interface whose attributes cannot
// be read is closed and passed over.
TEST_F(DeviceLinkTest, InterfaceThatDoesNotOpenOrReadCountsAsZeroAndIsPassedOver) {
  PlugUnnamed("busy", kSwitchIds).openFailure = OpenFailure::Other;
  PlugUnnamed("mute", kSwitchIds).attributesReadable = false;
  PlugUnnamed("good", kSwitchIds);

  EXPECT_TRUE(link.FindDevice());

  EXPECT_THAT(port.TakeCalls(),
              ElementsAre("enumerate", "open busy rw failed", "open mute rw #1", "attributes #1", "close #1",
                          "open good rw #2", "attributes #2", "caps #2", "open good overlapped #3"));
  EXPECT_EQ(link.interfacePath(), "good");
}

// The discovery callback fires with false even when nothing was ever found.
TEST_F(DeviceLinkTest, NothingPresentMeansNotFound) {
  EXPECT_FALSE(link.FindDevice());

  EXPECT_THAT(port.TakeCalls(), ElementsAre("enumerate"));
  EXPECT_FALSE(link.deviceConnected());
  EXPECT_FALSE(link.deviceFoundOnce());
  EXPECT_FALSE(link.hidHandleOpen());
  EXPECT_THAT(discoveryResults, ElementsAre(false));
}

// Changing one ID, 2018 to 2019, closes both handles of the old pair, write #1 then read #2.
// deviceFoundOnce stays true, and restoring the IDs finds the switch again.
TEST_F(DeviceLinkTest, EditedIdsLoseTheDeviceAtTheNextRunAndCloseItsPair) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  port.TakeCalls();

  link.SetWantedIds("2704", "2019");
  EXPECT_FALSE(link.FindDevice());

  // The system names the IDs, so the switch is not even opened.
  EXPECT_THAT(port.TakeCalls(), ElementsAre("enumerate", "close #1", "close #2"));
  EXPECT_FALSE(link.deviceConnected());
  EXPECT_TRUE(link.deviceFoundOnce());
  EXPECT_EQ(port.openHandleCount(), 0u);
  EXPECT_THAT(discoveryResults, ElementsAre(true, false));

  link.SetWantedIds("2704", "2018");
  EXPECT_TRUE(link.FindDevice());
}

// Handle numbers go on from #3 after replugging because the fake counts every open ever made.
TEST_F(DeviceLinkTest, FollowsUnplugAndReplug) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());

  footSwitch.UnplugFrom(port);
  EXPECT_FALSE(link.FindDevice());
  EXPECT_FALSE(link.deviceConnected());
  EXPECT_TRUE(link.deviceFoundOnce());
  EXPECT_FALSE(link.hidHandleOpen());
  EXPECT_FALSE(link.readHandleOpen());
  EXPECT_EQ(port.openHandleCount(), 0u);

  footSwitch.PlugInto(port);
  port.TakeCalls();
  EXPECT_TRUE(link.FindDevice());
  EXPECT_THAT(port.TakeCalls(), ElementsAre("enumerate", "open footswitch/vendor rw #3", "attributes #3", "caps #3",
                                            "open footswitch/vendor overlapped #4"));
  EXPECT_TRUE(link.deviceConnected());
  EXPECT_THAT(discoveryResults, ElementsAre(true, false, true));
}

// A run that finds the device again takes a new pair (#3, #4) before closing the old one (#1, #2),
// so a write handle is held throughout.
TEST_F(DeviceLinkTest, StayingConnectedOpensTheNewPairBeforeClosingTheOld) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  port.TakeCalls();

  ASSERT_TRUE(link.FindDevice());

  EXPECT_THAT(port.TakeCalls(), ElementsAre("enumerate", "open footswitch/vendor rw #3", "attributes #3", "caps #3",
                                            "open footswitch/vendor overlapped #4", "close #1", "close #2"));
  EXPECT_EQ(link.hidHandle().native(), 3);
  EXPECT_EQ(link.readHandle().native(), 4);
}

// With tick % 50 < 45, ticks 45 to 49, 95 to 99 and so on are unplugged, and tick 50 plugs back
// in. Exactly two handles must be open while plugged and none while unplugged.
TEST_F(DeviceLinkTest, ManyTicksWithPluggingKeepAtMostOnePairOpen) {
  PlugUnnamed("unnamed-other", {0x1111, 0x2222});
  bool plugged = false;
  for (int tick = 1; tick <= 2000; ++tick) {
    // Unplugged for a few ticks now and then, as a user would.
    const bool shouldBePlugged = tick % 50 < 45;
    if (shouldBePlugged != plugged) {
      if (shouldBePlugged)
        footSwitch.PlugInto(port);
      else
        footSwitch.UnplugFrom(port);
      plugged = shouldBePlugged;
    }
    // The unnamed interface with other IDs is opened and closed within each run, so it never adds
    // to the count checked next.
    ASSERT_EQ(link.FindDevice(), plugged) << "tick " << tick;
    // The unnamed interface is only open while its IDs are read.
    ASSERT_EQ(port.openHandleCount(), plugged ? 2u : 0u) << "tick " << tick;
  }
  EXPECT_THAT(port.misuse(), IsEmpty());
}

// When the system already names an interface's IDs, a mismatch in vendor, product or both skips it
// without opening. same-vendor and same-product show that both IDs must match.
TEST_F(DeviceLinkTest, OtherDevicesWhoseIdsAreKnownAreNeverOpened) {
  PlugOtherDevice("keyboard", {0x046D, 0xC31C});
  PlugOtherDevice("same-vendor", {0x2704, 0x0001});
  PlugOtherDevice("same-product", {0x0001, 0x2018});
  footSwitch.PlugInto(port);

  EXPECT_TRUE(link.FindDevice());

  EXPECT_THAT(port.TakeCalls(), ElementsAre("enumerate", "open footswitch/vendor rw #1", "attributes #1", "caps #1",
                                            "open footswitch/vendor overlapped #2"));
}

// "liar" is announced with the switch IDs, but its attributes read 0x1234/0x5678. It is opened as
// #1, closed, and the real vendor interface wins.
TEST_F(DeviceLinkTest, KnownIdsAreStillCheckedByOpening) {
  // The name the system gives is a hint; the attributes decide.
  port.Plug({.path = "liar", .ids = {0x1234, 0x5678}, .idsWithoutOpening = kSwitchIds});
  footSwitch.PlugInto(port);

  EXPECT_TRUE(link.FindDevice());

  EXPECT_THAT(port.calls(), Contains("close #1"));
  EXPECT_EQ(link.interfacePath(), footSwitch.vendorPath());
}

// No call of any kind names the switch's keyboard path.
TEST_F(DeviceLinkTest, KeyboardInterfaceOfTheSwitchIsSkippedForItsVendorInterface) {
  footSwitch.PlugInto(port);

  EXPECT_TRUE(link.FindDevice());

  EXPECT_THAT(port.calls(), Not(Contains(HasSubstr(footSwitch.keyboardPath()))));
  EXPECT_EQ(link.interfacePath(), footSwitch.vendorPath());
  EXPECT_EQ(link.outputReportLength(), testing::SimulatedFootSwitch::kOutputReportLength);
}

// Unreadable capabilities on a later run leave 9 in place, and a readable 33 replaces it.
TEST_F(DeviceLinkTest, UnreadableCapabilitiesKeepTheLengthReadBefore) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  ASSERT_EQ(link.outputReportLength(), 9);

  port.interfaceAt(footSwitch.vendorPath()).outputReportLength = std::nullopt;
  EXPECT_TRUE(link.FindDevice());
  EXPECT_EQ(link.outputReportLength(), 9);

  port.interfaceAt(footSwitch.vendorPath()).outputReportLength = 33;
  EXPECT_TRUE(link.FindDevice());
  EXPECT_EQ(link.outputReportLength(), 33);
}

// A failed overlapped open leaves the link connected with a write handle but no read handle.
TEST_F(DeviceLinkTest, FailedReadHandleOpenStillConnects) {
  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  port.interfaceAt(footSwitch.vendorPath()).overlappedOpenFailure = OpenFailure::Other;
  port.TakeCalls();

  // Nothing reads through the second handle, so its loss goes unnoticed; the
  // read handle it replaces is closed all the same.
  EXPECT_TRUE(link.FindDevice());
  EXPECT_THAT(port.TakeCalls(), ElementsAre("enumerate", "open footswitch/vendor rw #3", "attributes #3", "caps #3",
                                            "open footswitch/vendor overlapped failed", "close #1", "close #2"));
  EXPECT_TRUE(link.hidHandleOpen());
  EXPECT_FALSE(link.readHandleOpen());
}

// An empty text, five hex digits ("12704" is beyond 16 bits), non-hex "zz" and an empty product
// each make a run that only enumerates. Nothing is opened and nothing is found.
TEST_F(DeviceLinkTest, IdTextsThatNameNoIdMatchNothingAndOpenNothing) {
  PlugUnnamed("unnamed", {0, 0});
  PlugUnnamed("unopenable", kSwitchIds).openFailure = OpenFailure::Other;
  footSwitch.PlugInto(port);

  for (const auto& [vendor, product] :
       {std::pair{"", ""}, std::pair{"12704", "2018"}, std::pair{"2704", "zz"}, std::pair{"0", ""}}) {
    link.SetWantedIds(vendor, product);
    port.TakeCalls();
    EXPECT_FALSE(link.FindDevice()) << vendor << " / " << product;
    EXPECT_THAT(port.TakeCalls(), ElementsAre("enumerate")) << vendor << " / " << product;
  }
  // And the next tick with good IDs finds the device as ever.
  link.SetWantedIds("2704", "2018");
  EXPECT_TRUE(link.FindDevice());
}

// With 0/0 wanted, IDs the system names do not rule an interface out. named-other is opened, reads
// non-zero IDs and is closed. zero-ids wins as #2, and "after" is never opened.
TEST_F(DeviceLinkTest, BothIdsZeroOpenEveryCandidateAndTakeTheFirstReadingZero) {
  PlugOtherDevice("named-other", {0x1234, 0x5678});
  PlugUnnamed("zero-ids", {0, 0});
  PlugUnnamed("after", {0, 0});
  link.SetWantedIds("0", "0000");

  EXPECT_TRUE(link.FindDevice());

  EXPECT_THAT(port.TakeCalls(),
              ElementsAre("enumerate", "open named-other rw #1", "attributes #1", "close #1", "open zero-ids rw #2",
                          "attributes #2", "caps #2", "open zero-ids overlapped #3"));
  EXPECT_EQ(link.hidHandle().native(), 2);
}

// Connected to the switch through an unnamed interface listed first, which
// then stops opening while the wanted IDs become 0 / 0.
class FallbackTest : public DeviceLinkTest {
 protected:
  // "flaky" is opened as #1 and closed, so the switch pair is write #2 and read #3. Only after
  // that does flaky stop opening and the wanted IDs become 0/0.
  void SetUp() override {
    PlugUnnamed("flaky", {0x1111, 0x2222});
    footSwitch.PlugInto(port);
    ASSERT_TRUE(link.FindDevice());
    ASSERT_EQ(link.hidHandle().native(), 2);
    port.interfaceAt("flaky").openFailure = OpenFailure::Other;
    link.SetWantedIds("0", "0");
    port.TakeCalls();
  }
};

// A write through the kept handle #2 still reaches the switch's model, whose record 2 holds the
// frame's last four bytes.
TEST_F(FallbackTest, UnopenableMatchKeepsTheLastGoodWriteHandle) {
  EXPECT_TRUE(link.FindDevice());

  // The write handle of the earlier match stays open and in use; the read
  // handle is replaced by the failed second open.
  EXPECT_THAT(port.TakeCalls(),
              ElementsAre("enumerate", "open flaky rw failed", "open flaky overlapped failed", "close #3"));
  EXPECT_TRUE(link.deviceConnected());
  EXPECT_EQ(link.interfacePath(), "flaky");
  EXPECT_EQ(link.hidHandle().native(), 2);
  EXPECT_EQ(link.outputReportLength(), 9);
  EXPECT_THAT(discoveryResults, ElementsAre(true, true));

  link.WriteReport(std::array<std::uint8_t, 7>{0xAA, 0x01, 0x08, 0x00, 0x04, 0x00, 0x00});
  EXPECT_EQ(footSwitch.model().record(2), (device::SwitchModel::Record{0x00, 0x04, 0x00, 0x00}));
}

// Handle #3 was already closed by the first run in this test, so losing everything closes only the
// kept #2, once.
TEST_F(FallbackTest, LostAfterwardsClosesTheKeptHandleOnce) {
  ASSERT_TRUE(link.FindDevice());
  footSwitch.UnplugFrom(port);
  port.Unplug("flaky");
  port.TakeCalls();

  EXPECT_FALSE(link.FindDevice());

  EXPECT_THAT(port.TakeCalls(), ElementsAre("enumerate", "close #2"));
  EXPECT_EQ(port.openHandleCount(), 0u);
}

// A keyboard-or-mouse-only interface is never opened, yet with 0/0 wanted the link counts as
// connected, with no handles and a length of 0.
TEST_F(DeviceLinkTest, BothIdsZeroWithNoEarlierGoodHandleConnectWithoutAWriteHandle) {
  port.Plug({.path = "keyboard-only", .ids = {0x046D, 0xC31C}, .keyboardOrMouseOnly = true});
  link.SetWantedIds("0", "0");

  EXPECT_TRUE(link.FindDevice());

  // Treated as an interface that does not open: never opened at all.
  EXPECT_THAT(port.TakeCalls(), ElementsAre("enumerate"));
  EXPECT_TRUE(link.deviceConnected());
  EXPECT_FALSE(link.hidHandleOpen());
  EXPECT_FALSE(link.readHandleOpen());
  EXPECT_EQ(link.outputReportLength(), 0);
}

// The refusal is recorded only for the run it happened in, and the next successful run clears it.
TEST_F(DeviceLinkTest, RecordsWhenTheWantedDeviceRefusedToOpen) {
  footSwitch.PlugInto(port);
  auto& denied = port.interfaceAt(footSwitch.vendorPath());
  denied.openFailure = OpenFailure::AccessDenied;

  EXPECT_FALSE(link.FindDevice());
  EXPECT_TRUE(link.accessDeniedThisRun());

  denied.openFailure = OpenFailure::None;
  EXPECT_TRUE(link.FindDevice());
  EXPECT_FALSE(link.accessDeniedThisRun());
}

// Refusals by an interface named with other IDs and by an unnamed one are not counted. A switch-ID
// interface failing for some other reason does not set the flag either.
TEST_F(DeviceLinkTest, RefusalsOfOtherInterfacesAreNotTheWantedDevicesOwn) {
  PlugOtherDevice("other", {0x1234, 0x5678}).openFailure = OpenFailure::AccessDenied;
  PlugUnnamed("unnamed", kSwitchIds).openFailure = OpenFailure::AccessDenied;
  PlugOtherDevice("broken-switch", kSwitchIds).openFailure = OpenFailure::Other;

  EXPECT_FALSE(link.FindDevice());
  EXPECT_FALSE(link.accessDeniedThisRun());
}

// Closing is idempotent. Before any connection it makes no calls, and after one it closes each
// handle exactly once however often it is called.
TEST_F(DeviceLinkTest, UnloadClosesThePairOnceAndNothingWhenNeverConnected) {
  link.CloseHidHandle();
  link.CloseReadHandle();
  EXPECT_THAT(port.TakeCalls(), IsEmpty());

  footSwitch.PlugInto(port);
  ASSERT_TRUE(link.FindDevice());
  port.TakeCalls();
  link.CloseHidHandle();
  link.CloseReadHandle();
  link.CloseHidHandle();
  link.CloseReadHandle();
  EXPECT_THAT(port.TakeCalls(), ElementsAre("close #1", "close #2"));
}

}  // namespace
}  // namespace kestrova::hid
