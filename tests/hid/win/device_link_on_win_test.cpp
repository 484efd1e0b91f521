// SPDX-License-Identifier: GPL-3.0-or-later
// Discovery over the real Windows port: finding a present HID device by its
// IDs, losing it when other IDs are wanted, passing over keyboards and mice,
// and giving every handle back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "hid/device_link.h"
#include "hid/report_descriptor.h"
#include "hid/win/win32_handles.h"
#include "hid/win/win_hid_port.h"
#include "pipe_server.h"

namespace kestrova::hid::win {
namespace {

struct PresentDevice {
  std::string path;
  DeviceIds ids;
  std::uint16_t outputReportLength = 0;
};

// The first interface that is no keyboard or mouse, opens for reading and
// writing and reads as HID: the one discovery must settle on when its IDs
// are wanted.
std::optional<PresentDevice> FirstOpenableDevice(WinHidPort& port) {
  for (const HidInterface& candidate : port.EnumerateInterfaces()) {
    if (candidate.keyboardOrMouseOnly) continue;
    DeviceHandle handle = port.Open(candidate.path, OpenMode::ReadWrite);
    const auto ids = port.ReadAttributes(handle);
    const auto length = port.ReadOutputReportLength(handle);
    if (ids && length) return PresentDevice{candidate.path, *ids, *length};
  }
  return std::nullopt;
}

std::string Hex(std::uint16_t id) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(id));
  return text;
}

TEST(DeviceLinkOnWinHidPort, FindsAPresentDeviceByItsIdsAndGivesEveryHandleBack) {
  WinHidPort port;
  const std::optional<PresentDevice> device = FirstOpenableDevice(port);
  // Wine's own virtual HID devices are a keyboard and a mouse: none of them
  // qualifies.
  if (!device) GTEST_SKIP() << "no HID interface here but keyboards and mice opens for reading and writing";
  const DWORD handlesBefore = OpenHandleCount();
  {
    std::vector<bool> runs;
    DeviceLink link(port, [&runs](bool found) { runs.push_back(found); });
    link.SetWantedIds(Hex(device->ids.vendor), Hex(device->ids.product));
    EXPECT_TRUE(link.FindDevice());
    EXPECT_EQ(link.interfacePath(), device->path);
    EXPECT_TRUE(link.hidHandleOpen());
    EXPECT_TRUE(link.readHandleOpen());
    EXPECT_EQ(link.outputReportLength(), device->outputReportLength);
    // Found again while connected: the pair is replaced, not added to.
    EXPECT_TRUE(link.FindDevice());
    const DWORD handlesConnected = OpenHandleCount();
    EXPECT_EQ(handlesConnected, handlesBefore + 2);

    link.SetWantedIds(Hex(static_cast<std::uint16_t>(device->ids.vendor ^ 0x5A5A)),
                      Hex(static_cast<std::uint16_t>(device->ids.product ^ 0xA5A5)));
    EXPECT_FALSE(link.FindDevice());
    EXPECT_FALSE(link.deviceConnected());
    EXPECT_TRUE(link.deviceFoundOnce());
    EXPECT_EQ(runs, (std::vector<bool>{true, true, false}));
  }
  EXPECT_EQ(OpenHandleCount(), handlesBefore);
}

// What the system says about one listed interface, asked directly through a
// handle with no access rights, which it grants even for keyboards and mice.
struct ListedCollection {
  HidInterface listed;
  TopLevelCollection collection;
  DeviceIds ids;
};

std::vector<ListedCollection> ListedCollections(WinHidPort& port) {
  std::vector<ListedCollection> collections;
  for (const HidInterface& listed : port.EnumerateInterfaces()) {
    const OwnedHandle query(
        CreateFileA(listed.path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!query || HidD_GetAttributes(query.get(), &attributes) == FALSE ||
        HidD_GetPreparsedData(query.get(), &preparsed) == FALSE) {
      continue;
    }
    HIDP_CAPS caps{};
    const bool capsRead = HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS;
    HidD_FreePreparsedData(preparsed);
    if (capsRead) {
      collections.push_back({listed, {caps.UsagePage, caps.Usage}, {attributes.VendorID, attributes.ProductID}});
    }
  }
  return collections;
}

bool IsKeyboardOrMouse(const TopLevelCollection& collection) {
  return collection.usagePage == 0x01 &&
         (collection.usage == 0x02 || collection.usage == 0x06 || collection.usage == 0x07);
}

// Windows refuses read-write opens of these collections, wine grants them:
// either way discovery must not take one for the foot switch.
TEST(DeviceLinkOnWinHidPort, PassesOverKeyboardKeypadAndMouseCollections) {
  WinHidPort port;
  const std::vector<ListedCollection> collections = ListedCollections(port);
  for (const ListedCollection& c : collections) {
    EXPECT_EQ(c.listed.keyboardOrMouseOnly, IsKeyboardOrMouse(c.collection))
        << c.listed.path << " usage " << c.collection.usagePage << ":" << c.collection.usage;
  }

  int tried = 0;
  const DWORD handlesBefore = OpenHandleCount();
  for (const ListedCollection& c : collections) {
    if (!IsKeyboardOrMouse(c.collection)) continue;
    // Another interface of the same device may rightly be found.
    const bool sharedIds = std::any_of(collections.begin(), collections.end(), [&c](const ListedCollection& other) {
      return other.ids == c.ids && !IsKeyboardOrMouse(other.collection);
    });
    if (sharedIds) continue;
    ++tried;
    DeviceLink link(port, [](bool) {});
    link.SetWantedIds(Hex(c.ids.vendor), Hex(c.ids.product));
    EXPECT_FALSE(link.FindDevice()) << c.listed.path;
    EXPECT_FALSE(link.hidHandleOpen()) << c.listed.path;
    EXPECT_FALSE(link.readHandleOpen()) << c.listed.path;
  }
  EXPECT_EQ(OpenHandleCount(), handlesBefore);
  if (std::getenv("KESTROVA_EXPECT_HID") != nullptr) {
    EXPECT_GT(tried, 0) << "wine's virtual keyboard and mouse were expected";
  }
  if (tried == 0) GTEST_SKIP() << "no keyboard or mouse collection listed here";
}

}  // namespace
}  // namespace kestrova::hid::win
