// SPDX-License-Identifier: GPL-3.0-or-later
// The window reading what the switch plays through Raw Input, as on
// Windows, over scripted raw input: the messages come through its native
// event handler and go on, the lines are those of the reports' road, and
// the registration follows the switch's plugging and ends with the window.
#include <QByteArray>
#include <QLineEdit>
#include <QListWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/translations.h"
#include "fake_raw_input.h"
#include "hid/win/raw_key_stroke.h"
#include "hid/win/raw_mouse_buttons.h"
#include "window_fixture.h"

namespace kestrova::testing {
namespace {

using Script = ScriptedRawInput;
using hid::win::kKeyBreak;

constexpr std::uintptr_t kSwitchKeyboard = 0x11;
constexpr std::uintptr_t kSwitchMouse = 0x12;
constexpr std::uintptr_t kDeskKeyboard = 0x21;
const QByteArray kWindowsMessage = "windows_generic_MSG";
// Scan codes (set 1).
constexpr std::uint16_t kCtrl = 0x1D;
constexpr std::uint16_t kRightShift = 0x36;
constexpr std::uint16_t kF1 = 0x3B;
constexpr std::uint16_t kF13 = 0x64;

// The window's own handler, reached as the window system reaches it.
struct NativeEvents : ui::USB {
  using ui::USB::nativeEvent;
};

class WindowRawInput : public WindowFixture {
 protected:
  void SetUp() override {
    script.AddDevice(kDeskKeyboard,
                     "\\\\?\\HID#VID_046D&PID_C31C&MI_00#7&2c3d&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}");
    AddSwitch();
    windowRawInput = [this](std::uintptr_t nativeWindow) {
      windowsGiven.push_back(nativeWindow);
      return script.MakeSystem();
    };
    WindowFixture::SetUp();
  }

  void AddSwitch() {
    script.AddDevice(kSwitchKeyboard,
                     "\\\\?\\HID#VID_2704&PID_2018&MI_00#8&1a2b&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}");
    script.AddDevice(kSwitchMouse,
                     "\\\\?\\HID#VID_2704&PID_2018&MI_01#8&1a2b&0&0001#{378de44c-56ef-11d1-bc8c-00a0c91405dd}");
  }

  // Hands the event to the window as a message of this type; every one
  // must be passed on.
  void Send(const Script::Event& event, const QByteArray& type = kWindowsMessage) {
    qintptr result = 0;
    const bool consumed =
        (window.get()->*(&NativeEvents::nativeEvent))(type, const_cast<Script::Event*>(&event), &result);
    EXPECT_FALSE(consumed) << "a message was kept from the window";
  }
  void SendKeys(std::uintptr_t device, std::initializer_list<std::uint16_t> codes) {
    for (const std::uint16_t code : codes) Send(Script::KeyStroke{device, {code, 0, 0}});
    const std::vector<std::uint16_t> releases(std::rbegin(codes), std::rend(codes));
    for (const std::uint16_t code : releases) Send(Script::KeyStroke{device, {code, kKeyBreak, 0}});
  }

  ui::Translations translations{ui::UiLanguage::Chinese};
  Script script;
  std::vector<std::uintptr_t> windowsGiven;
};

TEST_F(WindowRawInput, LogsEachPressOfTheSwitchAsTheReportsRoadDoes) {
  EXPECT_EQ(script.registrations(), 0) << "nothing read before the switch is there";
  Connect();
  ASSERT_TRUE(script.registered());
  EXPECT_EQ(windowsGiven, std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(window->winId())})
      << "registered on the window itself";
  const QString frameBefore = window->TextIW->text();

  SendKeys(kDeskKeyboard, {kCtrl, kF1});  // someone typing elsewhere: never logged
  SendKeys(kSwitchKeyboard, {kCtrl, kF1});
  Send(Script::MouseButtons{kSwitchMouse, hid::win::kMiddleButtonDown});
  Send(Script::MouseButtons{kSwitchMouse, hid::win::kMiddleButtonUp});
  SendKeys(kSwitchKeyboard, {kRightShift, kF13});

  EXPECT_EQ(LogMessages(),
            (QStringList{QString::fromUtf8("开关输出< Ctrl + F1 >"), QString::fromUtf8("开关输出鼠标 < 中键单击 >"),
                         QString::fromUtf8("开关输出< Shift_R + 0x68 >")}));
  EXPECT_EQ(echoedLines.size(), 3u) << "--verbose shows them too";
  EXPECT_EQ(script.recordsRead(), 10) << "the switch's records only";
  EXPECT_EQ(window->TextIW->text(), frameBefore);
  EXPECT_TRUE(ReportsToDevice().empty()) << "reading writes nothing";
  window->Timer1_Timer();
  EXPECT_EQ(script.registrations(), 1) << "not registered again at every tick";
}

TEST_F(WindowRawInput, OnlyWindowsMessagesAreRead) {
  Connect();
  // Another window system's event is no MSG: never looked into.
  for (const char* type : {"xcb_generic_event_t", "mac_generic_NSEvent", ""}) {
    Send(Script::KeyStroke{kSwitchKeyboard, {kF1, 0, 0}}, type);
    Send(Script::KeyStroke{kSwitchKeyboard, {kF1, kKeyBreak, 0}}, type);
  }
  EXPECT_EQ(script.recordsRead(), 0);
  EXPECT_EQ(window->lstResults->count(), 0);
}

TEST_F(WindowRawInput, RegistrationFollowsThePluggingAndEndsWithTheWindow) {
  Connect();
  ASSERT_TRUE(script.registered());
  // Pulled out with Ctrl down: that press is lost, not logged.
  Send(Script::KeyStroke{kSwitchKeyboard, {kCtrl, 0, 0}});
  Send(Script::Removal{kSwitchKeyboard});
  Send(Script::Removal{kSwitchMouse});
  footSwitch.UnplugFrom(port);
  window->Timer1_Timer();
  EXPECT_FALSE(script.registered()) << "nothing read while the switch is away";

  Connect();
  EXPECT_TRUE(script.registered());
  EXPECT_EQ(script.registrations(), 2);
  Send(Script::KeyStroke{kSwitchKeyboard, {kCtrl, kKeyBreak, 0}});  // the lost press's last key: nothing
  SendKeys(kSwitchKeyboard, {kF1});
  EXPECT_EQ(LogMessages(), QStringList{QString::fromUtf8("开关输出< F1 >")});

  window->Form_Unload();
  EXPECT_FALSE(script.registered()) << "reading ends with the window";
}

TEST_F(WindowRawInput, ASwitchRawInputListsLateIsReadFromTheNextTick) {
  script = Script();
  Connect();
  EXPECT_EQ(script.registrations(), 0) << "nothing of the switch listed: nothing registered";
  AddSwitch();
  window->Timer1_Timer();
  EXPECT_TRUE(script.registered());
  SendKeys(kSwitchKeyboard, {kCtrl, kF1});
  EXPECT_EQ(window->lstResults->count(), 1);
}

}  // namespace
}  // namespace kestrova::testing
