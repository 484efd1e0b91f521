// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <optional>

#include "app/ui/back_color.h"
#include "app/ui/clickable_label.h"
#include "keys/key_table.h"
#include "window_fixture.h"

namespace kestrova::testing {
namespace {

using StartUp = WindowFixture;

// Collects every control that the device state switches on and off: first the keyboard's key
// buttons, by index from 0 to kKeyCount − 1, then the fifteen named buttons in the order listed.
// control(name) can return null for an unknown name, so callers assert each entry before using it.
std::vector<QWidget*> DeviceControls(const ui::USB& window) {
  const std::initializer_list<const char*> names = {
      "Command_shift",  "Command_ctrl",  "Command_alt",   "Command_win",      "Command_shift_r",
      "Command_ctrl_r", "Command_alt_r", "Command_win_r", "Command1",         "Iwrite",
      "Command_L_btn",  "Command_M_btn", "Command_R_btn", "Command_auto_run", "Command2"};
  std::vector<QWidget*> controls;
  // Room for all the key buttons plus the named ones, since both loops below append to the same
  // vector.
  controls.reserve(static_cast<std::size_t>(keys::kKeyCount) + names.size());
  for (int i = 0; i < keys::kKeyCount; ++i) controls.push_back(window.Command_key(i));
  for (const char* name : names) controls.push_back(window.control(name));
  return controls;
}

// The window's caption, its size in pixels, its icon and the 350 ms period of Timer1 are fixed
// from start-up onward.
TEST_F(StartUp, WindowHasItsCaptionSizeAndTimer) {
  EXPECT_EQ(window->windowTitle(), "Kestrova");
  EXPECT_EQ(window->size(), QSize(809, 361));
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->windowIcon().isNull());
  // A non-null icon can still lack an image, so the icon is also asked for a 32-pixel pixmap.
  EXPECT_FALSE(window->windowIcon().pixmap(32).isNull()) << "the icon's image is embedded in the program";
  EXPECT_EQ(window->Timer1->interval(), 350);
}

// Before any device is found, every device control stays disabled and nothing is sent. The
// remaining fields show their defaults: switch "1", loop play, a zero delay and the default frame
// text.
TEST_F(StartUp, ControlsHoldTheirStartValues) {
  for (QWidget* control : DeviceControls(*window)) {
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
  // Combo1 offers the switches 1 to 4 but stays editable, so any text can be typed there; later
  // tests type "100000", "abc" and "".
  ASSERT_EQ(window->Combo1->count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window->Combo1->itemText(i), QString::number(i + 1));
  EXPECT_EQ(window->Combo1->currentText(), "1");
  EXPECT_TRUE(window->Combo1->isEditable());
  EXPECT_TRUE(window->Option2->isChecked());
  EXPECT_FALSE(window->Option1->isChecked());
  EXPECT_FALSE(window->Check1->isChecked());
  EXPECT_EQ(window->Text_delay->text(), "0");
  EXPECT_EQ(window->TextIW->text(), "aa 01 00 00 3C 00 00");
  EXPECT_FALSE(window->TextIW->isEnabled());
  EXPECT_EQ(window->TextVID->text(), "2704");
  EXPECT_EQ(window->TextPID->text(), "2018");
  EXPECT_EQ(window->Label3->text(), "请插入设备！");
  EXPECT_EQ(window->lstResults->count(), 0);
  EXPECT_TRUE(window->contion->isEnabled());
  EXPECT_TRUE(window->Check1->isEnabled());
  EXPECT_TRUE(window->Option1->isEnabled());
  // calls() records every port operation, so a count of zero means start-up did not even enumerate
  // devices.
  EXPECT_EQ(port.calls().size(), 0u) << "start-up sends nothing";
}

// Each key has a caption and an optional code. A key with a caption but no code has std::nullopt
// as its code.
TEST_F(StartUp, KeysCarryTheirCaptionsAndCodes) {
  struct Key {
    int index;
    const char* caption;
    std::optional<std::uint8_t> code;
  };
  // Index 47 and index 85 both show "7" but carry different codes (36 and 95), so a caption alone
  // does not identify a key. Index 79, "enter", has no code.
  const Key keysToCheck[] = {{0, "F1", 58}, {11, "F12", 69}, {27, "\\", 50},    {41, "1", 30},
                             {50, "A", 4},  {75, "Z", 29},   {76, " ", 44},     {79, "enter", std::nullopt},
                             {85, "7", 95}, {47, "7", 36},   {31, "Menu", 101}, {21, "Numlock", 83}};
  for (const Key& key : keysToCheck) {
    EXPECT_EQ(window->Command_key(key.index)->text(), key.caption) << key.index;
    EXPECT_EQ(window->KeyCodeTable()[static_cast<std::size_t>(key.index)], key.code) << key.index;
  }
  // The last indexes of the table, 98 to 100, hold no key code.
  for (int empty : {98, 99, 100}) EXPECT_FALSE(window->KeyCodeTable()[static_cast<std::size_t>(empty)].has_value());
}

// These controls exist and can be found by name, but stay hidden. Enabling the device controls
// changes only whether they are enabled, so it never shows them.
TEST_F(StartUp, HiddenAndOffScreenControlsExistAndStayHidden) {
  for (const char* hidden : {"Frame1", "Frame4", "Command1", "Command2", "Label1", "TextVID", "Label2", "TextPID"}) {
    ASSERT_NE(window->control(hidden), nullptr) << hidden;
    EXPECT_TRUE(window->control(hidden)->isHidden()) << hidden;
  }
  EXPECT_TRUE(window->Command_key(21)->isHidden());
  EXPECT_TRUE(window->Command_key(79)->isHidden());
  // Key 21 sits on the window itself, not on FrameKeyBoard like key 0, so hiding or moving the
  // frame does not affect it.
  EXPECT_EQ(window->Command_key(21)->parentWidget(), window.get());
  EXPECT_EQ(window->Command_key(0)->parentWidget(), window->FrameKeyBoard);
  // Beyond the right edge of the client area: there, but out of sight.
  for (const char* offScreen : {"TextIW", "contion", "Frame4"}) {
    // An x position at or past the window's width puts the control in the window but outside what
    // is drawn.
    EXPECT_GE(window->control(offScreen)->x(), window->width()) << offScreen;
  }
  window->EnableDeviceControls();
  for (const char* hidden : {"Frame1", "Frame4", "Command1", "Command2"}) {
    EXPECT_TRUE(window->control(hidden)->isHidden()) << hidden;
  }
  EXPECT_TRUE(window->Command_key(21)->isHidden());
  EXPECT_TRUE(window->Command_key(79)->isHidden());
}

// Enabling and disabling touch only the enabled flag, so calling either twice is harmless. A
// toggle's colour and the composed frame survive being disabled.
TEST_F(StartUp, EnableAndDisableChangeOnlyTheEnabledStateAndRepeatSafely) {
  // A disabled button ignores the click, so Ctrl keeps the button-face colour.
  QTest::mouseClick(window->Command_ctrl, Qt::LeftButton);  // disabled: the click does nothing
  EXPECT_EQ(ui::BackColor(window->Command_ctrl), ui::kButtonFaceColour);

  window->EnableDeviceControls();
  window->EnableDeviceControls();
  for (QWidget* control : DeviceControls(*window)) EXPECT_TRUE(control->isEnabled());
  QTest::mouseClick(window->Command_ctrl, Qt::LeftButton);
  // The frame that Ctrl's toggle composed, kept to show that disabling does not rebuild or clear
  // it.
  const QString frame = window->TextIW->text();

  window->DisableDeviceControls();
  window->DisableDeviceControls();
  for (QWidget* control : DeviceControls(*window)) EXPECT_FALSE(control->isEnabled());
  EXPECT_EQ(ui::BackColor(window->Command_ctrl), ui::kToggleOnColour) << "a toggle keeps its colour";
  EXPECT_EQ(window->TextIW->text(), frame);
  EXPECT_EQ(window->Command_key(0)->text(), "F1");
  EXPECT_FALSE(window->TextIW->isEnabled());
}

// Each toggle click rebuilds the frame text in TextIW and does nothing else. The third byte comes
// from the switch number, (2 − 1) × 4 = 04, and the fourth is the modifier mask.
TEST_F(StartUp, ToggleClicksComposeTheKeyboardFrameWithoutWriting) {
  window->EnableDeviceControls();
  TypeSwitch("2");
  QTest::mouseClick(window->Command_ctrl, Qt::LeftButton);
  EXPECT_EQ(window->TextIW->text(), "aa 01 04 01 00 00 00");
  EXPECT_EQ(window->ModifierMask(), 0x01);
  QTest::mouseClick(window->Command_shift, Qt::LeftButton);
  EXPECT_EQ(window->TextIW->text(), "aa 01 04 03 00 00 00");
  QTest::mouseClick(window->Command_win_r, Qt::LeftButton);
  // Right Win adds 0x80 to the mask, so 03 becomes 83; a second click removes it again and the
  // mask is back to 03.
  EXPECT_EQ(window->TextIW->text(), "aa 01 04 83 00 00 00");
  QTest::mouseClick(window->Command_win_r, Qt::LeftButton);
  EXPECT_EQ(ui::BackColor(window->Command_win_r), ui::kButtonFaceColour);
  EXPECT_EQ(window->TextIW->text(), "aa 01 04 03 00 00 00");
  // No key has been clicked, so the key code is 0 and the last three bytes stay 00.
  EXPECT_EQ(window->KeyCode(), std::optional<std::uint8_t>(0));

  // Any colour other than exact green counts as off in the frame, and as on
  // for the toggle, which turns it off.
  ui::SetBackColor(window->Command_alt, 0x00FE00);
  // SetBackColor does not rebuild the frame, so it is rebuilt by hand. Alt's near-green colour is
  // not counted: the mask stays 0x03.
  window->BuildKeyFrame();
  EXPECT_EQ(window->ModifierMask(), 0x03);
  QTest::mouseClick(window->Command_alt, Qt::LeftButton);
  EXPECT_EQ(ui::BackColor(window->Command_alt), ui::kButtonFaceColour);

  // Only toggles that are not exactly green are clicked, because clicking one that is already on
  // would turn it off. Afterwards all eight are on.
  for (QPushButton* toggle :
       {window->Command_ctrl, window->Command_shift, window->Command_alt, window->Command_win, window->Command_ctrl_r,
        window->Command_shift_r, window->Command_alt_r, window->Command_win_r}) {
    if (ui::BackColor(toggle) != ui::kToggleOnColour) QTest::mouseClick(toggle, Qt::LeftButton);
  }
  TypeSwitch("4");
  window->BuildKeyFrame();
  // Switch 4 gives (4 − 1) × 4 = 0C, and all eight toggles on give the mask FF.
  EXPECT_EQ(window->TextIW->text(), "aa 01 0C FF 00 00 00");
  // Composing a frame never writes to the port and never logs anything.
  EXPECT_TRUE(port.writes().empty());
  EXPECT_EQ(window->lstResults->count(), 0);
}

// Each text is turned into a number, and the third byte is (number − 1) × 4 kept to its low 8
// bits. Worked values: "0", "abc" and "" count as 0, giving −4 = FC. "65" gives 256 = 00. "1.5"
// gives 2 = 02. "1.125" gives 0.5, which lands on 00. "-2147483649" gives −8589934600, whose low
// byte is F8.
TEST_F(StartUp, OddSwitchTextsNeverCrashTheFrameBuilder) {
  window->EnableDeviceControls();
  struct Case {
    QString text;
    QString frame;
  };
  const Case cases[] = {{"0", "aa 01 FC 01 00 00 00"},   {"abc", "aa 01 FC 01 00 00 00"},
                        {"5", "aa 01 10 01 00 00 00"},   {"65", "aa 01 00 01 00 00 00"},
                        {"1.5", "aa 01 02 01 00 00 00"}, {"1.125", "aa 01 00 01 00 00 00"},
                        {"", "aa 01 FC 01 00 00 00"},    {"-2147483649", "aa 01 F8 01 00 00 00"}};
  // Ctrl is switched on once, so the fourth byte stays 01 for every case and only the switch byte
  // varies.
  QTest::mouseClick(window->Command_ctrl, Qt::LeftButton);
  for (const Case& c : cases) {
    TypeSwitch(c.text);
    window->BuildKeyFrame();
    EXPECT_EQ(window->TextIW->text(), c.frame) << c.text.toStdString();
  }
  // No integer value at all: nothing is built, the last frame stays.
  TypeSwitch(QString(400, '9'));
  // Four hundred nines have no integer value. BuildKeyFrame returns false and TextIW keeps the
  // frame from the last case.
  EXPECT_FALSE(window->BuildKeyFrame());
  EXPECT_EQ(window->TextIW->text(), cases[std::size(cases) - 1].frame);
}

// Each line is prefixed with the fixture clock's date and time, and adding a line selects it, even
// an empty message.
TEST_F(StartUp, StatusLinesCarryTheTimeAndTheNewestIsSelected) {
  window->AddStatusLine("m");
  window->AddStatusLine("");
  EXPECT_EQ(window->lstResults->item(0)->text(), "[2021/12/12 15:04:05]:m");
  EXPECT_EQ(window->lstResults->item(1)->text(), "[2021/12/12 15:04:05]:");
  EXPECT_EQ(window->lstResults->currentRow(), 1);

  // Selecting an older row by hand does not stop the next line from taking the selection.
  window->lstResults->setCurrentRow(0);
  // At exactly midnight the prefix drops the time and shows only the date: "[2022/01/02]:".
  clock = {2022, 1, 2, 0, 0, 0};
  window->AddStatusLine("midnight");
  EXPECT_EQ(window->lstResults->item(2)->text(), "[2022/01/02]:midnight");
  EXPECT_EQ(window->lstResults->currentRow(), 2);

  QTest::mouseClick(window->Clear, Qt::LeftButton);
  EXPECT_EQ(window->lstResults->count(), 0);
  // Clear empties the list, leaving no current row (−1), and the next line added becomes row 0 and
  // is selected.
  EXPECT_EQ(window->lstResults->currentRow(), -1);
  window->AddStatusLine("again");
  EXPECT_EQ(window->lstResults->count(), 1);
  EXPECT_EQ(window->lstResults->currentRow(), 0);
}

// The link label opens the same page whether or not a device is connected, and each click adds one
// URL to openedUrls.
TEST_F(StartUp, ShopLinkOpensTheConfiguredPageWithOrWithoutDevice) {
  QTest::mouseClick(window->Label11, Qt::LeftButton);
  ASSERT_EQ(openedUrls.size(), 1u);
  EXPECT_FALSE(openedUrls[0].isEmpty());
  EXPECT_FALSE(window->Label11->text().isEmpty());
  Connect();
  QTest::mouseClick(window->Label11, Qt::LeftButton);
  EXPECT_EQ(openedUrls.size(), 2u);
  EXPECT_EQ(window->lstResults->count(), 0) << "the link logs nothing";
}

// Closing the window logs both handle closes even though no device was opened, and it stops
// Timer1.
TEST_F(StartUp, UnloadLogsBothClosesEvenWithoutADevice) {
  window->close();
  EXPECT_EQ(LogMessages(), (QStringList{"CloseHandle (HIDHandle)", "CloseHandle (ReadHandle)"}));
  EXPECT_FALSE(window->Timer1->isActive());
}

}  // namespace
}  // namespace kestrova::testing
