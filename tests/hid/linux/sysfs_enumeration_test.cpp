// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "hid/linux/hidraw_port.h"
#include "hid/linux/sysfs_hidraw.h"
#include "hid/platform_port.h"
#include "temp_tree.h"

namespace kestrova::hid {
namespace {

namespace fs = std::filesystem;
using testing_linux::TempTree;
using testing_linux::WriteFile;
using Bytes = std::vector<std::uint8_t>;

// Generic Desktop Keyboard / Mouse and a vendor-defined collection, each an
// empty Application collection: all that decides keyboardOrMouseOnly.
const Bytes kKeyboard = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0};
const Bytes kKeyboardAndMouse = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0, 0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xC0};
const Bytes kKeyboardAndVendor = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0, 0x06,
                                  0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0xC0};

std::string Uevent(std::string_view hidId) {
  return "DRIVER=hid-generic\n" + std::string(hidId) +
         "\nHID_NAME=Test Device\nHID_PHYS=usb-0000:00:14.0-1/input1\nHID_UNIQ=\n"
         "MODALIAS=hid:b0003g0001v00002704p00002018\n";
}

// A stand-in for a file in the tree: absent, unreadable, or with content.
struct FakeFile {
  enum class Kind { Missing, Unreadable, Content } kind = Kind::Missing;
  std::string content;

  static FakeFile Missing() { return {}; }
  // A directory in the file's place fails the read even for root, who
  // passes over every permission bit.
  static FakeFile Unreadable() { return {Kind::Unreadable, {}}; }
  static FakeFile Text(std::string text) { return {Kind::Content, std::move(text)}; }
  static FakeFile Binary(const Bytes& bytes) { return {Kind::Content, std::string(bytes.begin(), bytes.end())}; }
};

// The shape of sysfs: class/hidrawN/device links to the HID device's
// directory, which holds uevent and report_descriptor.
class FakeSysfs {
 public:
  void AddEntry(const std::string& name, const FakeFile& uevent, const FakeFile& descriptor) {
    const fs::path deviceDir = tree_.root() / "devices" / (name + "-hid");
    fs::create_directories(deviceDir);
    fs::create_directories(classDir() / name);
    fs::create_symlink(deviceDir, classDir() / name / "device");
    Place(deviceDir / "uevent", uevent);
    Place(deviceDir / "report_descriptor", descriptor);
  }
  // Another device takes the node over, as when the kernel gives a freed
  // hidraw number to the next device plugged in: its device directory has
  // a name of its own.
  void ReplaceDevice(const std::string& name, const std::string& deviceName, const FakeFile& uevent,
                     const FakeFile& descriptor) {
    const fs::path deviceDir = tree_.root() / "devices" / deviceName;
    fs::create_directories(deviceDir);
    fs::remove(classDir() / name / "device");
    fs::create_symlink(deviceDir, classDir() / name / "device");
    Place(deviceDir / "uevent", uevent);
    Place(deviceDir / "report_descriptor", descriptor);
  }
  // Replaces the files of the entry's present device.
  void SetFiles(const std::string& name, const FakeFile& uevent, const FakeFile& descriptor) {
    const fs::path deviceDir = fs::canonical(classDir() / name / "device");
    fs::remove_all(deviceDir / "uevent");
    fs::remove_all(deviceDir / "report_descriptor");
    Place(deviceDir / "uevent", uevent);
    Place(deviceDir / "report_descriptor", descriptor);
  }
  void AddStrayFile(const std::string& name) { WriteFile(classDir() / name, "not an entry"); }

  fs::path classDir() const { return tree_.root() / "class"; }
  HidrawLocations locations() const { return {classDir().string(), (tree_.root() / "dev").string()}; }
  std::string DevicePath(unsigned number) const {
    return (tree_.root() / "dev" / ("hidraw" + std::to_string(number))).string();
  }

 private:
  static void Place(const fs::path& path, const FakeFile& file) {
    switch (file.kind) {
      case FakeFile::Kind::Missing: break;
      case FakeFile::Kind::Unreadable: fs::create_directories(path); break;
      case FakeFile::Kind::Content: WriteFile(path, file.content); break;
    }
  }

  TempTree tree_;
};

TEST(HidrawEnumeration, OrdersByNumberAndIgnoresOtherNames) {
  FakeSysfs sysfs;
  const std::vector<unsigned> numbers = {10, 2, 0, 1, 4294967295u};
  for (const unsigned n : numbers) {
    // Each entry's product ID is its number, to see that the data stays with its entry.
    char hidId[64];
    std::snprintf(hidId, sizeof hidId, "HID_ID=0003:00002704:%08X", n & 0xFFFFu);
    sysfs.AddEntry("hidraw" + std::to_string(n), FakeFile::Text(Uevent(hidId)), FakeFile::Binary(kKeyboard));
  }
  for (const char* name : {"hidraw", "hidrawx", "hidraw01", "hidraw3a", "hidraw-1", "hidraw+5", "hidraw4294967296",
                           "hidraw 7", "xhidraw5", "input3"}) {
    sysfs.AddEntry(name, FakeFile::Text(Uevent("HID_ID=0003:00002704:00002018")), FakeFile::Binary(kKeyboard));
  }
  sysfs.AddStrayFile("uevent");

  HidrawPort port(sysfs.locations());
  const auto interfaces = port.EnumerateInterfaces();

  const std::vector<unsigned> expectedOrder = {0, 1, 2, 10, 4294967295u};
  ASSERT_EQ(interfaces.size(), expectedOrder.size());
  for (std::size_t i = 0; i < expectedOrder.size(); ++i) {
    const unsigned n = expectedOrder[i];
    EXPECT_EQ(interfaces[i].path, sysfs.DevicePath(n));
    ASSERT_TRUE(interfaces[i].idsWithoutOpening.has_value()) << n;
    EXPECT_EQ(interfaces[i].idsWithoutOpening->vendor, 0x2704);
    EXPECT_EQ(interfaces[i].idsWithoutOpening->product, n & 0xFFFFu);
    EXPECT_TRUE(interfaces[i].keyboardOrMouseOnly);
  }
}

struct EntryCase {
  std::string label;
  FakeFile uevent;
  FakeFile descriptor;
  std::optional<DeviceIds> ids;
  bool keyboardOrMouseOnly;
};

// One tree holds all rows, entry i as hidraw<i>: so the rows also show that
// a broken entry does not disturb its neighbours.
TEST(HidrawEnumeration, ReadsIdsAndKindOfEveryEntryDefensively) {
  const DeviceIds footSwitch{0x2704, 0x2018};
  const std::string good = Uevent("HID_ID=0003:00002704:00002018");
  const std::vector<EntryCase> rows = {
      {"complete", FakeFile::Text(good), FakeFile::Binary(kKeyboardAndVendor), footSwitch, false},
      {"keyboard only", FakeFile::Text(good), FakeFile::Binary(kKeyboard), footSwitch, true},
      {"keyboard and mouse", FakeFile::Text(good), FakeFile::Binary(kKeyboardAndMouse), footSwitch, true},
      {"lower-case hex", FakeFile::Text(Uevent("HID_ID=0003:0000abcd:0000ef01")), FakeFile::Binary(kKeyboard),
       DeviceIds{0xABCD, 0xEF01}, true},
      {"bluetooth bus", FakeFile::Text(Uevent("HID_ID=0005:0000046D:0000B33F")), FakeFile::Binary(kKeyboardAndVendor),
       DeviceIds{0x046D, 0xB33F}, false},
      {"no uevent", FakeFile::Missing(), FakeFile::Binary(kKeyboard), std::nullopt, true},
      {"unreadable uevent", FakeFile::Unreadable(), FakeFile::Binary(kKeyboard), std::nullopt, true},
      {"empty uevent", FakeFile::Text(""), FakeFile::Binary(kKeyboard), std::nullopt, true},
      {"garbage uevent", FakeFile::Text("\x01\xff garbage\n\n=="), FakeFile::Binary(kKeyboard), std::nullopt, true},
      {"no HID_ID line", FakeFile::Text("DRIVER=hid-generic\nHID_NAME=x\n"), FakeFile::Binary(kKeyboard), std::nullopt,
       true},
      {"product missing", FakeFile::Text(Uevent("HID_ID=0003:00002704")), FakeFile::Binary(kKeyboard), std::nullopt,
       true},
      {"vendor above 16 bits", FakeFile::Text(Uevent("HID_ID=0003:00012704:00002018")), FakeFile::Binary(kKeyboard),
       std::nullopt, true},
      {"nine digits", FakeFile::Text(Uevent("HID_ID=0003:000002704:00002018")), FakeFile::Binary(kKeyboard),
       std::nullopt, true},
      {"trailing junk", FakeFile::Text(Uevent("HID_ID=0003:00002704:00002018x")), FakeFile::Binary(kKeyboard),
       std::nullopt, true},
      {"not hex", FakeFile::Text(Uevent("HID_ID=0003:0000270G:00002018")), FakeFile::Binary(kKeyboard), std::nullopt,
       true},
      {"key not at line start", FakeFile::Text("X_HID_ID=0003:00002704:00002018\n"), FakeFile::Binary(kKeyboard),
       std::nullopt, true},
      {"no descriptor", FakeFile::Text(good), FakeFile::Missing(), footSwitch, false},
      {"unreadable descriptor", FakeFile::Text(good), FakeFile::Unreadable(), footSwitch, false},
      {"empty descriptor", FakeFile::Text(good), FakeFile::Binary({}), footSwitch, false},
      {"descriptor cut inside an item", FakeFile::Text(good), FakeFile::Binary({0x05, 0x01, 0x09}), footSwitch, false},
  };
  FakeSysfs sysfs;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    sysfs.AddEntry("hidraw" + std::to_string(i), rows[i].uevent, rows[i].descriptor);
  }

  HidrawPort port(sysfs.locations());
  const auto interfaces = port.EnumerateInterfaces();

  ASSERT_EQ(interfaces.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].label);
    EXPECT_EQ(interfaces[i].path, sysfs.DevicePath(static_cast<unsigned>(i)));
    EXPECT_EQ(interfaces[i].idsWithoutOpening, rows[i].ids);
    EXPECT_EQ(interfaces[i].keyboardOrMouseOnly, rows[i].keyboardOrMouseOnly);
  }
}

// A listing every 350 ms would read two files per node; a device already
// read is known by its name until it goes, so its node costs one link read.
TEST(HidrawEnumeration, ADeviceReadOnceIsNotReadAgain) {
  FakeSysfs sysfs;
  sysfs.AddEntry("hidraw0", FakeFile::Text(Uevent("HID_ID=0003:00002704:00002018")), FakeFile::Binary(kKeyboard));
  HidrawPort port(sysfs.locations());
  ASSERT_EQ(port.EnumerateInterfaces().size(), 1u);

  // Reading them now would fail: the listing still knows the device.
  sysfs.SetFiles("hidraw0", FakeFile::Unreadable(), FakeFile::Unreadable());
  const auto interfaces = port.EnumerateInterfaces();
  ASSERT_EQ(interfaces.size(), 1u);
  EXPECT_EQ(interfaces[0].idsWithoutOpening, (DeviceIds{0x2704, 0x2018}));
  EXPECT_TRUE(interfaces[0].keyboardOrMouseOnly);
}

TEST(HidrawEnumeration, ANewDeviceOnAKnownNodeIsRead) {
  FakeSysfs sysfs;
  sysfs.AddEntry("hidraw0", FakeFile::Text(Uevent("HID_ID=0003:00002704:00002018")), FakeFile::Binary(kKeyboard));
  HidrawPort port(sysfs.locations());
  ASSERT_EQ(port.EnumerateInterfaces().size(), 1u);

  sysfs.ReplaceDevice("hidraw0", "0003:046D:C52B.0002", FakeFile::Text(Uevent("HID_ID=0003:0000046D:0000C52B")),
                      FakeFile::Binary(kKeyboardAndVendor));
  const auto interfaces = port.EnumerateInterfaces();
  ASSERT_EQ(interfaces.size(), 1u);
  EXPECT_EQ(interfaces[0].idsWithoutOpening, (DeviceIds{0x046D, 0xC52B}));
  EXPECT_FALSE(interfaces[0].keyboardOrMouseOnly);
}

// A device whose files could not be read is read again at the next listing,
// so a passing failure does not stay with it.
TEST(HidrawEnumeration, AFailedReadIsTriedAgain) {
  FakeSysfs sysfs;
  sysfs.AddEntry("hidraw0", FakeFile::Missing(), FakeFile::Binary(kKeyboard));
  sysfs.AddEntry("hidraw1", FakeFile::Text(Uevent("HID_ID=0003:00002704:00002018")), FakeFile::Missing());
  HidrawPort port(sysfs.locations());
  auto interfaces = port.EnumerateInterfaces();
  ASSERT_EQ(interfaces.size(), 2u);
  EXPECT_EQ(interfaces[0].idsWithoutOpening, std::nullopt);
  EXPECT_FALSE(interfaces[1].keyboardOrMouseOnly);

  sysfs.SetFiles("hidraw0", FakeFile::Text(Uevent("HID_ID=0003:00002704:00002018")), FakeFile::Binary(kKeyboard));
  sysfs.SetFiles("hidraw1", FakeFile::Text(Uevent("HID_ID=0003:00002704:00002018")), FakeFile::Binary(kKeyboard));
  interfaces = port.EnumerateInterfaces();
  ASSERT_EQ(interfaces.size(), 2u);
  EXPECT_EQ(interfaces[0].idsWithoutOpening, (DeviceIds{0x2704, 0x2018}));
  EXPECT_TRUE(interfaces[1].keyboardOrMouseOnly);
}

// uevent is read into a fixed buffer; a HID_ID line that the buffer cuts
// must not yield the IDs of its first digits.
TEST(HidrawEnumeration, OverlongUeventGivesNoIdsFromACutLine) {
  constexpr std::size_t kBufferBytes = 4096;
  const std::string hidId = "HID_ID=0003:00002704:00002018\n";
  const std::string cutAfter = "HID_ID=0003:00002704:0000";
  const std::string padCut = "PAD=" + std::string(kBufferBytes - cutAfter.size() - 5, 'x') + "\n";
  const std::string padWhole = "PAD=" + std::string(kBufferBytes - hidId.size() - 5 - 100, 'x') + "\n";
  FakeSysfs sysfs;
  sysfs.AddEntry("hidraw0", FakeFile::Text(padCut + hidId + "HID_NAME=x\n"), FakeFile::Binary(kKeyboard));
  sysfs.AddEntry("hidraw1", FakeFile::Text(padWhole + hidId + std::string(500, 'y')), FakeFile::Binary(kKeyboard));

  HidrawPort port(sysfs.locations());
  const auto interfaces = port.EnumerateInterfaces();

  ASSERT_EQ(interfaces.size(), 2u);
  EXPECT_EQ(interfaces[0].idsWithoutOpening, std::nullopt);
  EXPECT_EQ(interfaces[1].idsWithoutOpening, (DeviceIds{0x2704, 0x2018}));
}

TEST(HidrawEnumeration, MissingOrEmptyClassDirectoryListsNothing) {
  TempTree tree;
  EXPECT_TRUE(HidrawPort({(tree.root() / "absent").string(), "/dev"}).EnumerateInterfaces().empty());
  EXPECT_TRUE(HidrawPort({tree.root().string(), "/dev"}).EnumerateInterfaces().empty());
}

TEST(HidrawEnumeration, PlatformPortListsOnlyHidrawNodes) {
  const auto port = MakePlatformPort();
  ASSERT_NE(port, nullptr);
  for (const auto& entry : port->EnumerateInterfaces()) EXPECT_EQ(entry.path.rfind("/dev/hidraw", 0), 0u);
}

// Discovery lists the interfaces every 350 ms on the window's thread; the
// figure printed here is what one listing costs.
TEST(HidrawEnumeration, ListingThirtyTwoEntriesIsCheap) {
  constexpr unsigned kEntries = 32;
  constexpr int kRounds = 2000;
  FakeSysfs sysfs;
  for (unsigned n = 0; n < kEntries; ++n) {
    sysfs.AddEntry("hidraw" + std::to_string(n), FakeFile::Text(Uevent("HID_ID=0003:00002704:00002018")),
                   FakeFile::Binary(kKeyboardAndVendor));
  }
  HidrawPort port(sysfs.locations());
  ASSERT_EQ(port.EnumerateInterfaces().size(), kEntries);

  const auto start = std::chrono::steady_clock::now();
  std::size_t listed = 0;
  for (int round = 0; round < kRounds; ++round) listed += port.EnumerateInterfaces().size();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  const double microsPerListing =
      std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(kRounds);

  EXPECT_EQ(listed, std::size_t{kEntries} * kRounds);
  std::cout << "one listing of " << kEntries << " entries: " << microsPerListing << " us\n";
  RecordProperty("microseconds_per_listing_of_32", std::to_string(microsPerListing));
  // Far above the expected figure: this only catches a listing gone badly wrong.
  EXPECT_LT(microsPerListing, 20000.0);
}

TEST(HidrawNumber, AcceptsOnlyCanonicalNames) {
  EXPECT_EQ(linux_hidraw::HidrawNumber("hidraw0"), 0u);
  EXPECT_EQ(linux_hidraw::HidrawNumber("hidraw12"), 12u);
  for (const char* name : {"hidraw", "hidraw00", "hidraw012", "hidraw1 ", "Hidraw1", "hidraw4294967296"}) {
    EXPECT_EQ(linux_hidraw::HidrawNumber(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace kestrova::hid
