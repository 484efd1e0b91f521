// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <memory>

#include "app/ui/caption_fit.h"
#include "app/ui/control_layout.h"
#include "app/ui/fonts.h"
#include "app/ui/translations.h"
#include "window_fixture.h"

namespace kestrova::testing {
namespace {

// The window made while one language's translations are in place, as the
// program makes it.
class WindowInLanguage : public WindowFixture, public ::testing::WithParamInterface<ui::UiLanguage> {
 protected:
  // As a member of the derived fixture it is built after WindowFixture's constructor but before
  // gtest calls SetUp, so the parameter's translations are in place by then.
  ui::Translations translations{GetParam()};
};

// Builds one failure line for a clipped control from its name, caption, font size and the width it
// has, so the report shows which measure is off.
std::string Describe(const QWidget* control) {
  return control->objectName().toStdString() + " \"" + ui::Caption(control).toStdString() + "\" at " +
         std::to_string(control->font().pointSizeF()) + " pt in " + std::to_string(ui::CaptionRoom(control).width()) +
         " px";
}

// Walks every descendant widget and collects those whose caption does not fit; an empty vector
// passes, and on failure EXPECT_EQ prints every offender at once.
std::vector<std::string> ClippedCaptions(const ui::USB& window) {
  std::vector<std::string> clipped;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (!ui::CaptionFits(control)) clipped.push_back(Describe(control));
  }
  return clipped;
}

TEST_P(WindowInLanguage, EveryCaptionFitsItsControlConnectedOrNot) {
  ASSERT_TRUE(translations.complete());
  // A platform without real fonts (the offscreen platform of the static
  // Windows build under wine) measures every text as too wide, so that even
  // "Ctrl" at the smallest size misses its key: nothing about the layout can
  // be learnt there.
  if (!ui::CaptionFits(window->Command_ctrl)) GTEST_SKIP() << "no real font measures on this platform";
  EXPECT_EQ(ClippedCaptions(*window), std::vector<std::string>{});
  // Checked again after connecting, because connecting changes the status text and enables
  // controls, and the longer texts must fit too.
  Connect();
  EXPECT_EQ(ClippedCaptions(*window), std::vector<std::string>{});
  EXPECT_EQ(window->Label3->geometry(), QRect(8, 9, 144, 31)) << "the status label stays where it is";
}

// The texts of the main road, as each language shows them.
struct MainRoadTexts {
  QString plugIn;
  QString connected;
  QString notConnected;
  QString keyAssigned;    // switch 2, left Ctrl, the key F1
  QString mouseAssigned;  // switch 2, the right button
  QString clearTitle;
  QString clearQuestion;
  QString notHex;
};

// Any language other than Chinese gets the English lines, so a new UiLanguage value would be
// checked against English.
MainRoadTexts ExpectedTexts(ui::UiLanguage language) {
  if (language == ui::UiLanguage::Chinese) {
    return {"请插入设备！",
            "设备连接成功！",
            "写入失败，请先连接。",
            "成功在开关 <2> 中写入< Ctrl + F1 >",
            "成功在开关 < 2 > 写入鼠标 < 右键单击 > ",
            "温馨提示",
            "确定清空设备所有键值?",
            "请输入的数据是16进制的范围"};
  }
  return {"Insert device",
          "Connected!",
          "Write failed: connect the device first.",
          "Wrote < Ctrl + F1 > into switch <2>",
          "Wrote mouse < right click > into switch < 2 >",
          "Please confirm",
          "Clear all key values stored in the device?",
          "Please enter hexadecimal digits only."};
}

// Follows the main path in the parameter's language: a write before connecting, a key and a mouse
// assignment on switch 2, the clear question and the hex check; the frames must not depend on the
// language.
TEST_P(WindowInLanguage, MainRoadSpeaksTheLanguageAndWritesTheSameFrames) {
  const MainRoadTexts expected = ExpectedTexts(GetParam());
  EXPECT_EQ(window->windowTitle(), "Kestrova");
  EXPECT_EQ(window->Label3->text(), expected.plugIn);
  // Before connecting, a key click logs only the not-connected line and sends nothing, since the
  // four frames below all come after Connect().
  window->Command_key_Click(0);
  EXPECT_EQ(LogMessages(), QStringList{expected.notConnected});

  Connect();
  EXPECT_EQ(window->Label3->text(), expected.connected);
  // Switch 2 is chosen and Ctrl toggled, so key 0 writes Ctrl + F1 and the right button writes the
  // mouse assignment.
  TypeSwitch("2");
  QTest::mouseClick(window->Command_ctrl, Qt::LeftButton);
  QTest::mouseClick(window->Command_key(0), Qt::LeftButton);
  QTest::mouseClick(window->Command_R_btn, Qt::LeftButton);
  EXPECT_EQ(LogMessages(), (QStringList{expected.notConnected, expected.keyAssigned, expected.mouseAssigned}));
  // Three frames from the key write, then one from the mouse write.
  EXPECT_EQ(ReportsToDevice(), (std::vector<std::string>{"00 AA 01 04 01 3A 00 00 00", "00 AA 01 7C 79 01 00 00 00",
                                                         "00 AA 01 78 79 01 00 00 00", "00 AA 02 04 FE 02 00 00 00"}));

  // The clear command has to ask exactly once, with a title and text from the language.
  window->Command1_Click();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].title, expected.clearTitle);
  EXPECT_EQ(questions[0].text, expected.clearQuestion);
  // The hex warning comes as soon as a non-hex character is typed, with no button press.
  window->TextIW->setText("aa x");
  EXPECT_EQ(messages, std::vector<QString>{expected.notHex});
}

// With verbose echo on, every line added to the list is echoed with the same text and in the same
// order.
TEST_P(WindowInLanguage, VerboseEchoGetsEachLineExactlyAsTheListShowsIt) {
  window->Command_key_Click(0);
  Connect();
  QTest::mouseClick(window->Command_L_btn, Qt::LeftButton);
  window->Form_Unload();
  std::vector<QString> shown(static_cast<std::size_t>(window->lstResults->count()));
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = window->lstResults->item(static_cast<int>(i))->text();
  // One not-connected line, one mouse line and the two handle-closing lines logged at unload.
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(echoedLines, shown);
}

// True if any UTF-16 unit falls in CJK Unified Ideographs, CJK Symbols and Punctuation, or
// Halfwidth and Fullwidth Forms, which catches Chinese words as well as their full-width
// punctuation.
bool HasChinese(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF);
  });
}

// Every command, hidden ones included, so that every text the window can
// show has been shown once.
void RunEveryCommand(ui::USB& window) {
  // Switch 1 is set first so the commands below act on a numeric switch; the last key press is
  // made with "abc" to reach the texts for a switch that is not a number.
  window.Combo1->setEditText("1");
  window.Command_auto_run_Click();
  window.Command_auto_run_Click();
  window.Option1->setChecked(true);
  window.Option2->setChecked(true);
  window.Text_delay->setText("300");
  window.Command2_Click();
  for (QPushButton* toggle :
       {window.Command_ctrl, window.Command_shift, window.Command_alt, window.Command_win, window.Command_ctrl_r,
        window.Command_shift_r, window.Command_alt_r, window.Command_win_r}) {
    QTest::mouseClick(toggle, Qt::LeftButton);
  }
  QTest::mouseClick(window.Command_key(31), Qt::LeftButton);
  for (QPushButton* mouse : {window.Command_L_btn, window.Command_M_btn, window.Command_R_btn}) {
    QTest::mouseClick(mouse, Qt::LeftButton);
  }
  window.Command1_Click();
  window.Iwrite_Click();
  // Typing a non-hex character raises the hex warning, as it does in the main path test.
  window.TextIW->setText("aa 01 x");
  window.Combo1->setEditText("abc");
  QTest::mouseClick(window.Command_key(0), Qt::LeftButton);
}

using EnglishWindow = WindowInLanguage;

// After every command has run once with writes succeeding and once with them failing, no log line,
// caption, title, question or message may contain CJK text.
TEST_P(EnglishWindow, NoChineseLeftAnywhere) {
  window->Command_key_Click(0);
  Connect();
  RunEveryCommand(*window);
  // And once more with every write failing, for the lines that say so.
  port.interfaceAt(footSwitch.vendorPath()).writesFail = true;
  RunEveryCommand(*window);
  window->Form_Unload();
  QStringList shown = LogMessages();
  shown << window->windowTitle();
  for (const QWidget* control : window->findChildren<QWidget*>()) shown << ui::Caption(control);
  for (const Question& question : questions) shown << question.title << question.text;
  for (const QString& message : messages) shown << message;
  // Guards against a pass with nothing to check: if the commands stopped logging, the scan below
  // would pass by default.
  EXPECT_GT(LogMessages().size(), 30);
  for (const QString& text : shown) EXPECT_FALSE(HasChinese(text)) << text.toStdString();
}

// The alias gets its own instantiation, so this test runs in English only while the
// WindowInLanguage tests run in both languages.
INSTANTIATE_TEST_SUITE_P(English, EnglishWindow, ::testing::Values(ui::UiLanguage::English));

// Gives the parameterised instances readable names instead of numbers.
std::string LanguageName(const ::testing::TestParamInfo<ui::UiLanguage>& language) {
  return language.param == ui::UiLanguage::Chinese ? "Chinese" : "English";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WindowInLanguage,
                         ::testing::Values(ui::UiLanguage::Chinese, ui::UiLanguage::English), LanguageName);

TEST(Translations, StandardDialogButtonsSpeakTheLanguage) {
  struct Case {
    ui::UiLanguage language;
    QString ok;
    QString cancel;
  };
  const Case cases[] = {{ui::UiLanguage::Chinese, "确定", "取消"}, {ui::UiLanguage::English, "OK", "Cancel"}};
  for (const Case& c : cases) {
    // Built inside the loop, so each case has only its own translations.
    const ui::Translations translations(c.language);
    if (c.language == ui::UiLanguage::Chinese && !translations.complete()) {
      GTEST_SKIP() << "Qt's own Chinese translations are not installed";
    }
    ASSERT_TRUE(translations.complete());
    // The box is made after the translations are in place, so its standard buttons take the
    // translated texts.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), c.ok);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), c.cancel);
  }
}

// The program embeds only part of Qt's Chinese catalogue: the texts of the
// Qt classes the window shows must come out as the whole catalogue has them.
TEST(Translations, EmbeddedQtCatalogueKeepsTheTextsTheWindowShows) {
  QTranslator whole;
  // Skipped when the system's full Qt catalogue is absent, because it is the reference for the
  // embedded one.
  if (!whole.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    GTEST_SKIP() << "Qt's own Chinese translations are not installed";
  }
  QTranslator embedded;
  ASSERT_TRUE(embedded.load(QStringLiteral(":/i18n/qtbase_zh_CN.qm")));
  struct Text {
    const char* context;
    const char* source;
  };
  const Text texts[] = {
      {"QPlatformTheme", "OK"},
      {"QPlatformTheme", "Cancel"},
      {"QMessageBox", "Show Details..."},
      {"QLineEdit", "&Undo"},
      {"QLineEdit", "Select All"},
      {"QUnicodeControlCharacterMenu", "Insert Unicode control character"},
      {"QShortcut", "Ctrl"},
      {"QScrollBar", "Scroll here"},
      {"QAccessibleActionInterface", "Press"},
      {"QCommandLineParser", "Displays help on commandline options."},
  };
  for (const Text& t : texts) {
    const QString expected = whole.translate(t.context, t.source);
    // A text missing from the full catalogue would make the comparison pass even if the embedded
    // entry were missing too, so it fails the test instead.
    ASSERT_FALSE(expected.isEmpty()) << t.context << " " << t.source << " is not in Qt's catalogue";
    EXPECT_EQ(embedded.translate(t.context, t.source), expected) << t.context << " " << t.source;
  }
  // What the cut leaves out is really gone: the file dialog's texts.
  EXPECT_FALSE(whole.translate("QFileDialog", "Open").isEmpty());
  EXPECT_TRUE(embedded.translate("QFileDialog", "Open").isEmpty());
}

// An edit field's own menu, as a Chinese user opens it.
TEST(Translations, EditFieldMenuSpeaksChinese) {
  const ui::Translations translations(ui::UiLanguage::Chinese);
  if (!translations.complete()) GTEST_SKIP() << "Qt's own Chinese translations are not installed";
  QLineEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    // Action texts carry their shortcut after a tab; only the part before it is compared.
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  }
  ASSERT_FALSE(texts.isEmpty());
  // The expected text comes from the installed translators, and the next check makes sure it is
  // not simply the untranslated source.
  EXPECT_TRUE(texts.contains(QCoreApplication::translate("QLineEdit", "&Undo"))) << texts.join(' ').toStdString();
  EXPECT_FALSE(texts.contains(QStringLiteral("&Undo"))) << texts.join(' ').toStdString();
}

}  // namespace
}  // namespace kestrova::testing
