// SPDX-License-Identifier: GPL-3.0-or-later
// Only input from a device whose name carries the switch's IDs is kept.

#include "hid/win/switch_device_filter.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "hid/win/raw_device_name.h"

namespace kestrova::hid::win {
namespace {

// WantedIds are parsed from hex text, and kSwitchIds holds the same two values as numbers.
const WantedIds kSwitch = WantedIds::Parse("2704", "2018");
constexpr DeviceIds kSwitchIds{0x2704, 0x2018};

struct NameCase {
  std::string name;
  std::string deviceName;
  std::optional<DeviceIds> ids;
};

void PrintTo(const NameCase& nameCase, std::ostream* out) { *out << nameCase.name; }

class IdsFromDeviceNameTest : public testing::TestWithParam<NameCase> {};

// NameCarriesIds must be true exactly when the IDs read from the name equal the switch's IDs. A
// name with no readable IDs never matches.
TEST_P(IdsFromDeviceNameTest, ReadsTheIdsOfTheHardwareId) {
  const NameCase& nameCase = GetParam();
  EXPECT_EQ(IdsFromDeviceName(nameCase.deviceName), nameCase.ids);
  EXPECT_EQ(NameCarriesIds(nameCase.deviceName, kSwitch), nameCase.ids == kSwitchIds);
}

// The class GUID is appended as the last '#' part; the IDs must still be read from the part after
// the bus.
constexpr const char* kClassGuid = "{884b96c3-56ef-11d1-bc8c-00a0c91405dd}";

// The VID_ and PID_ fields are read only from the second '#' part, in either order and in any
// case. Each needs exactly four hex digits and must start an '&'-separated field, so "XVID_" does
// not count. Both fields are required. The Bluetooth form is not read. "Garbage" passes a length
// of 14, so its embedded NUL is part of the name.
const NameCase kNames[] = {
    NameCase{"Switch", std::string("\\\\?\\HID#VID_2704&PID_2018#7&1a2b3c&0&0000#") + kClassGuid, kSwitchIds},
    NameCase{"SwitchKeyboardInterface", std::string("\\\\?\\HID#VID_2704&PID_2018&MI_00#8&2f0e&0&0000#") + kClassGuid,
             kSwitchIds},
    NameCase{"SwitchMouseCollection",
             std::string("\\\\?\\HID#VID_2704&PID_2018&MI_01&Col02#8&2f0e&0&0001#") + kClassGuid, kSwitchIds},
    NameCase{"LowerCase", std::string("\\\\?\\hid#vid_2704&pid_2018&mi_01#8&2f0e&0&0000#") + kClassGuid, kSwitchIds},
    NameCase{"OtherOrder", "\\\\?\\HID#PID_2018&VID_2704#1#x", kSwitchIds},
    NameCase{"OldPrefix",
             "\\?"
             "?\\HID#VID_2704&PID_2018&MI_00#8&2f0e&0&0000#x",
             kSwitchIds},
    NameCase{"NoInstancePart", "\\\\?\\HID#VID_2704&PID_2018", kSwitchIds},
    NameCase{"HexLetters", "\\\\?\\HID#VID_045E&PID_07a5&MI_02#9&1&0&0000#x", DeviceIds{0x045E, 0x07A5}},
    NameCase{"OtherProduct", "\\\\?\\HID#VID_2704&PID_2019#7&1&0&0000#x", DeviceIds{0x2704, 0x2019}},
    NameCase{"OtherVendor", "\\\\?\\HID#VID_2705&PID_2018#7&1&0&0000#x", DeviceIds{0x2705, 0x2018}},
    // No IDs where they belong.
    NameCase{"IdsOnlyInTheInstancePart", "\\\\?\\HID#ConvertedDevice#VID_2704&PID_2018#x", std::nullopt},
    NameCase{"IdsOnlyInTheBusPart", "\\\\?\\VID_2704&PID_2018#Keyboard#x", std::nullopt},
    NameCase{"PlainKeyboard", "\\\\?\\ACPI#PNP0303#4&1d401fb5&0#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}", std::nullopt},
    NameCase{"Bluetooth", "\\\\?\\HID#{00001124-0000-1000-8000-00805f9b34fb}_VID&00022704_PID&2018#9&1#x",
             std::nullopt},
    NameCase{"VendorOnly", "\\\\?\\HID#VID_2704&MI_00#7&1#x", std::nullopt},
    NameCase{"FiveDigits", "\\\\?\\HID#VID_27040&PID_2018#7&1#x", std::nullopt},
    NameCase{"ThreeDigits", "\\\\?\\HID#VID_704&PID_2018#7&1#x", std::nullopt},
    NameCase{"NotHex", "\\\\?\\HID#VID_27G4&PID_2018#7&1#x", std::nullopt},
    NameCase{"TextAroundTheId", "\\\\?\\HID#XVID_2704&PID_2018#7&1#x", std::nullopt},
    NameCase{"NoHash", "VID_2704&PID_2018", std::nullopt},
    NameCase{"Empty", "", std::nullopt},
    NameCase{"OnlyHashes", "###", std::nullopt},
    NameCase{"Garbage", std::string("\xff\x01#VID_\0&PID_#", 14), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Names, IdsFromDeviceNameTest, testing::ValuesIn(kNames),
                         [](const testing::TestParamInfo<NameCase>& row) { return row.param.name; });

// The IDs 0 and 0 match a name that carries VID_0000 and PID_0000, but never a name with no IDs.
// Empty or non-hex wanted text never matches. Spaces and a leading zero around the hex are
// accepted.
TEST(NameCarriesIds, NeverWithUnusableOrZeroIds) {
  const std::string zeroName = "\\\\?\\HID#VID_0000&PID_0000#1#x";
  EXPECT_TRUE(NameCarriesIds(zeroName, WantedIds::Parse("0", "0")));
  // A name without IDs is never taken for a device whose IDs read as zero.
  EXPECT_FALSE(NameCarriesIds("\\\\?\\ACPI#PNP0303#1#x", WantedIds::Parse("0", "0")));
  EXPECT_FALSE(NameCarriesIds("\\\\?\\HID#VID_2704&PID_2018#1#x", WantedIds::Parse("", "2018")));
  EXPECT_FALSE(NameCarriesIds("\\\\?\\HID#VID_2704&PID_2018#1#x", WantedIds::Parse("2704", "xyz")));
  EXPECT_TRUE(NameCarriesIds("\\\\?\\HID#VID_2704&PID_2018#1#x", WantedIds::Parse(" 02704 ", "2018")));
}

TEST(SameDeviceInterface, IgnoresOnlyTheClassPartThePrefixAndCase) {
  const std::string keyboard =
      "\\\\?\\HID#VID_2704&PID_2018&MI_00#8&1a2b&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}";
  struct Case {
    std::string other;
    bool same;
  };
  const Case cases[] = {
      // The same interface as `list` shows it: the HID class, lower case.
      {"\\\\?\\hid#vid_2704&pid_2018&mi_00#8&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", true},
      {"\\??\\HID#VID_2704&PID_2018&MI_00#8&1a2b&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}", true},
      {"\\\\?\\HID#VID_2704&PID_2018&MI_00#8&1a2b&0&0000", true},
      // Another interface, another instance, another device.
      {"\\\\?\\HID#VID_2704&PID_2018&MI_01#8&1a2b&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030}", false},
      {"\\\\?\\HID#VID_2704&PID_2018&MI_00#8&9f9f&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}", false},
      {"\\\\?\\HID#VID_046D&PID_C31C&MI_00#8&1a2b&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}", false},
      // A shorter or longer name that starts alike.
      {"\\\\?\\HID#VID_2704&PID_2018&MI_00#8&1a2b&0&000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}", false},
      {"\\\\?\\HID#VID_2704&PID_2018&MI_00#8&1a2b&0&00000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}", false},
      {"", false},
      {"footswitch/keyboard-in", false},
  };
  // Each row is checked in both argument orders, because the comparison must not depend on which
  // name comes first.
  for (const Case& row : cases) {
    EXPECT_EQ(SameDeviceInterface(keyboard, row.other), row.same) << row.other;
    EXPECT_EQ(SameDeviceInterface(row.other, keyboard), row.same) << row.other;
  }
  // Two empty names are still not the same interface.
  EXPECT_FALSE(SameDeviceInterface("", "")) << "no name names nothing";
}

// Device handle -> name, counting how often each was asked.
struct NameBook {
  // A handle with no entry and a handle mapped to an empty name both look up as no name.
  std::map<std::uintptr_t, std::optional<std::string>> names;
  // Counts every lookup, including those for handles with no entry. The tests use it to see
  // whether the filter caches results.
  std::map<std::uintptr_t, int> asked;

  // The lambda captures `this`, so the NameBook must outlive the filter and must not move after
  // Lookup() is called. Edits to `names` made later are seen by the filter.
  SwitchDeviceFilter::NameLookup Lookup() {
    return [this](std::uintptr_t device) -> std::optional<std::string> {
      ++asked[device];
      const auto found = names.find(device);
      return found == names.end() ? std::nullopt : found->second;
    };
  }
};

constexpr std::uintptr_t kSwitchKeyboard = 0x11;
constexpr std::uintptr_t kSwitchMouse = 0x12;
constexpr std::uintptr_t kUserKeyboard = 0x21;
constexpr std::uintptr_t kGone = 0x31;

// Sets up the switch's keyboard and mouse interfaces (the mouse in lower case), a keyboard from
// another vendor, and a handle whose name cannot be read.
NameBook Desk() {
  NameBook book;
  book.names[kSwitchKeyboard] = "\\\\?\\HID#VID_2704&PID_2018&MI_00#8&1&0&0000#x";
  book.names[kSwitchMouse] = "\\\\?\\hid#vid_2704&pid_2018&mi_01#8&1&0&0001#x";
  book.names[kUserKeyboard] = "\\\\?\\HID#VID_046D&PID_C31C&MI_00#7&2&0&0000#x";
  book.names[kGone] = std::nullopt;
  return book;
}

// Handle 0 is rejected before any lookup, and the book's `asked` map shows no lookup for it.
TEST(SwitchDeviceFilter, KeepsTheSwitchsInterfacesAndDropsEverythingElse) {
  NameBook book = Desk();
  SwitchDeviceFilter filter(kSwitch, book.Lookup());
  EXPECT_TRUE(filter.Keeps(kSwitchKeyboard));
  EXPECT_TRUE(filter.Keeps(kSwitchMouse));
  EXPECT_FALSE(filter.Keeps(kUserKeyboard));
  EXPECT_FALSE(filter.Keeps(kGone));
  // Input a program made has no device, and no name is asked for it.
  EXPECT_FALSE(filter.Keeps(0));
  EXPECT_FALSE(book.asked.contains(0));
}

// Both the kept and the dropped result are cached, so three events cost one lookup per handle.
// Forget drops the cached result, and the next Keeps looks the name up again.
TEST(SwitchDeviceFilter, AsksEachNameOnceUntilTheDeviceIsForgotten) {
  NameBook book = Desk();
  SwitchDeviceFilter filter(kSwitch, book.Lookup());
  for (int event = 0; event < 3; ++event) {
    EXPECT_TRUE(filter.Keeps(kSwitchKeyboard));
    EXPECT_FALSE(filter.Keeps(kUserKeyboard));
  }
  EXPECT_EQ(book.asked[kSwitchKeyboard], 1);
  EXPECT_EQ(book.asked[kUserKeyboard], 1);

  // The handle now belongs to another device.
  filter.Forget(kSwitchKeyboard);
  // The reused handle now names the other vendor's keyboard, so the fresh lookup drops it.
  book.names[kSwitchKeyboard] = book.names[kUserKeyboard];
  EXPECT_FALSE(filter.Keeps(kSwitchKeyboard));
  EXPECT_EQ(book.asked[kSwitchKeyboard], 2);
}

// A failed lookup is not cached. Once the name becomes readable, the next Keeps looks it up again
// and keeps the device.
TEST(SwitchDeviceFilter, ANameThatCouldNotBeReadIsAskedAgain) {
  NameBook book = Desk();
  SwitchDeviceFilter filter(kSwitch, book.Lookup());
  EXPECT_FALSE(filter.Keeps(kGone));
  book.names[kGone] = "\\\\?\\HID#VID_2704&PID_2018#1#x";
  EXPECT_TRUE(filter.Keeps(kGone));
  EXPECT_EQ(book.asked[kGone], 2);
}

// After SetWanted, devices already judged are judged against the new IDs. The switch is now
// dropped and the other vendor's keyboard is kept.
TEST(SwitchDeviceFilter, NewIdsAskEveryDeviceAgain) {
  NameBook book = Desk();
  SwitchDeviceFilter filter(kSwitch, book.Lookup());
  ASSERT_TRUE(filter.Keeps(kSwitchKeyboard));
  ASSERT_FALSE(filter.Keeps(kUserKeyboard));
  filter.SetWanted(WantedIds::Parse("046d", "c31c"));
  EXPECT_FALSE(filter.Keeps(kSwitchKeyboard));
  EXPECT_TRUE(filter.Keeps(kUserKeyboard));
}

}  // namespace
}  // namespace kestrova::hid::win
