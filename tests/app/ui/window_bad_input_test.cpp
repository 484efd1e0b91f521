// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace kestrova::testing {
namespace {

// One text box of the window, how text gets into it and its start-up text.
struct TextBox {
  // Used as the gtest instance name and by PrintTo, so it must stay a plain identifier with no
  // spaces or punctuation.
  const char* name;
  // Returns the line edit that the bad text is set into. For Combo1 this is the combo box's own
  // line edit, and for the others it is the box itself.
  std::function<QLineEdit*(ui::USB&)> edit;
  // ExpectWindowStillWorks puts this back into the box under test, so the check after each bad
  // text starts from the window's normal values.
  QString startText;
};

// Test names and messages show the box by its name.
void PrintTo(const TextBox& box, std::ostream* out) { *out << box.name; }

// Each entry becomes one instance of BadInput. Only the box named by the current entry gets the
// bad texts, and the other boxes keep their start-up text.
const TextBox kBoxes[] = {
    {"Combo1", [](ui::USB& w) { return w.Combo1->lineEdit(); }, "1"},
    {"Text_delay", [](ui::USB& w) { return w.Text_delay; }, ""},
    {"TextIW", [](ui::USB& w) { return w.TextIW; }, "aa 01 00 00 3C 00 00"},
    {"TextVID", [](ui::USB& w) { return w.TextVID; }, "2704"},
    {"TextPID", [](ui::USB& w) { return w.TextPID; }, "2018"},
};

// what labels the failure messages, and text is the text forced into the box.
struct BadText {
  const char* what;
  QString text;
};

// Covers length (the "aa " case is 3 × 33334 = 100002 characters), control characters including
// NUL, characters outside ASCII, an unpaired surrogate, empty and blank text, and numbers just
// past the 16-bit, 32-bit, 64-bit and double ranges. A fresh vector is built on each call.
std::vector<BadText> BadTexts() {
  return {
      {"100000 digits", QString(100000, '7')},
      {"100000 letters", QString(100000, 'z')},
      {"100000 hex digits and blanks", QString("aa ").repeated(33334)},
      {"control characters", QString::fromUtf8("\x01\x02\x1b\x7f\t\r\n\x0b") + QChar(u'\0') + "12"},
      {"non-ASCII", QString::fromUtf8("鼠标１２é€😀ａｂ")},
      {"lone surrogate", QString(QChar(0xD800)) + "3"},
      {"empty", QString()},
      {"blanks only", "   \t "},
      {"2^32", "4294967296"},
      {"below -2^31", "-2147483649"},
      {"hex past 32 bits", "&HFFFFFFFFFF"},
      {"20 digits", "99999999999999999999"},
      {"beyond double", "1e309"},
      {"hex ID past 16 bits", "12704"},
  };
}

// Puts WindowFixture's window, port and simulated switch together with one TextBox parameter.
class BadInput : public WindowFixture, public ::testing::WithParamInterface<TextBox> {
 protected:
  // Every command, each modifier and the power-on toggle twice so that the
  // window's state is the same afterwards.
  void RunEveryCommand() {
    window->Iwrite_Click();
    // These are three key indexes that the command tests log as F1, A and 7.
    for (const int key : {0, 50, 85}) window->Command_key_Click(key);
    for (QPushButton* toggle :
         {window->Command_ctrl, window->Command_shift, window->Command_alt, window->Command_win, window->Command_ctrl_r,
          window->Command_shift_r, window->Command_alt_r, window->Command_win_r}) {
      // Each toggle is clicked twice, so it ends in the state it started in and the next bad text
      // sees the same modifiers.
      toggle->click();
      toggle->click();
    }
    window->Command_L_btn_Click();
    window->Command_M_btn_Click();
    window->Command_R_btn_Click();
    window->Command2_Click();
    // The second call undoes the first, as with the toggles.
    window->Command_auto_run_Click();
    window->Command_auto_run_Click();
    window->Option2_Click();
    window->Option1_Click();
    window->Command1_Click();
    window->contion_Click();
    // Runs last, so the periodic handler also reads the box while it still holds the bad text.
    window->Timer1_Timer();
  }

  // Every report that left the window, whatever interface it went to.
  void ExpectOnlyWellFormedReports(const char* what) {
    // port.writes() holds every write since the test began, so each bad text checks again all
    // reports from the earlier ones. An ASSERT here leaves only this helper, and the test goes on.
    for (const auto& written : port.writes()) {
      ASSERT_EQ(written.path, footSwitch.vendorPath()) << what;
      ASSERT_EQ(written.report.size(), SimulatedFootSwitch::kOutputReportLength) << what;
      // Every expected report in these tests starts with a 00 byte ahead of the frame.
      ASSERT_EQ(written.report[0], 0) << what;
    }
  }

  void ExpectFrameBoxHoldsOnlyFrameText(const char* what) {
    // This is checked whichever box got the bad text, because the commands just run may have
    // composed new text into TextIW.
    for (const QChar c : window->TextIW->text()) {
      // Streaming the code point in hex names the offending character, for example U+D800 for the
      // unpaired surrogate.
      ASSERT_TRUE(c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))
          << what << ": U+" << std::hex << static_cast<unsigned>(c.unicode());
    }
  }

  // With the box back at its start-up text a key assignment writes exactly
  // its three frames and logs its line.
  void ExpectWindowStillWorks(const char* what) {
    // Only the box under test is restored; every other box still holds its start-up text.
    // Text_delay is cleared so that no delay value goes into the frames.
    GetParam().edit(*window)->setText(GetParam().startText);
    window->Text_delay->setText("");
    TypeSwitch("2");
    // Runs the timer handler again, so the status label shows whether the device is still found
    // after a bad VID or PID.
    window->Timer1_Timer();
    ASSERT_EQ(window->Label3->text(), "设备连接成功！") << what;
    // Only the reports written from here on are compared, so exactly three new ones means the key
    // assignment made no stray writes.
    const std::size_t before = ReportsToDevice().size();
    window->Command_key_Click(0);
    const std::vector<std::string> reports = ReportsToDevice();
    ASSERT_EQ(reports.size(), before + 3) << what;
    EXPECT_EQ(reports[before], "00 AA 01 04 00 3A 00 00 00") << what;
    EXPECT_EQ(reports[before + 1], "00 AA 01 7C 79 01 00 00 00") << what;
    EXPECT_EQ(reports[before + 2], "00 AA 01 78 79 01 00 00 00") << what;
    EXPECT_EQ(LogMessages().last(), "成功在开关 <2> 中写入< F1 >") << what;
  }
};

// Connect first so that guarded commands really write. All bad texts go through the same window in
// turn, so damage left by one shows up in the checks for the next.
TEST_P(BadInput, WindowKeepsWorkingAndWritesOnlyWellFormedReports) {
  Connect();
  for (const BadText& bad : BadTexts()) {
    // Failures name both the box and the bad text.
    SCOPED_TRACE(std::string(GetParam().name) + " <- " + bad.what);
    GetParam().edit(*window)->setText(bad.text);
    RunEveryCommand();
    ExpectFrameBoxHoldsOnlyFrameText(bad.what);
    ExpectOnlyWellFormedReports(bad.what);
    ExpectWindowStillWorks(bad.what);
  }
  // Makes sure the checks above covered at least one report, so the test cannot pass with nothing
  // written.
  EXPECT_GT(ReportsToDevice().size(), 0u);
}

// Names each instance after its box, such as
// BadInput.WindowKeepsWorkingAndWritesOnlyWellFormedReports/TextVID.
INSTANTIATE_TEST_SUITE_P(EveryTextBox, BadInput, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<TextBox>& box) { return std::string(box.param.name); });

}  // namespace
}  // namespace kestrova::testing
