// SPDX-License-Identifier: GPL-3.0-or-later
// The window without a mouse and through a screen reader's eyes: the Tab
// order, Space and Enter, the focus ring, the names and states the
// accessibility layer reports and the events it sends.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>

#include "app/ui/back_color.h"
#include "app/ui/caption_fit.h"
#include "app/ui/clickable_label.h"
#include "app/ui/control_layout.h"
#include "app/ui/focus_ring.h"
#include "app/ui/key_button_layout.h"
#include "app/ui/toggle_colours.h"
#include "app/ui/toggle_cue.h"
#include "app/ui/translations.h"
#include "keys/key_table.h"
#include "keys/modifiers.h"
#include "window_fixture.h"

// Texts in failure messages as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kestrova::testing {
namespace {

// What the accessibility layer was told, recorded while a test runs.
struct Announcement {
  QAccessible::Event type;
  QObject* object;
  bool checkedChanged;
};
std::vector<Announcement>& Announcements() {
  static std::vector<Announcement> recorded;
  return recorded;
}
void Record(QAccessibleEvent* event) {
  const bool checked = event->type() == QAccessible::StateChanged &&
                       static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
  Announcements().push_back({event->type(), event->object(), checked});
}

class WindowAccessibility : public WindowFixture {
 protected:
  void SetUp() override {
    previousHandler = QAccessible::installUpdateHandler(Record);
    WindowFixture::SetUp();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Announcements().clear();
  }
  void TearDown() override {
    WindowFixture::TearDown();
    QAccessible::installUpdateHandler(previousHandler);
  }

  static QAccessibleInterface* Accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
  static bool Announced(QAccessible::Event type, const QObject* object) {
    return std::ranges::any_of(Announcements(),
                               [&](const Announcement& a) { return a.type == type && a.object == object; });
  }

  // The control that has the keyboard focus: a combo box stands for its line edit.
  static QWidget* Focused() {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && qobject_cast<QComboBox*>(focused->parentWidget()) != nullptr) {
      return focused->parentWidget();
    }
    return focused;
  }

  // Presses Tab from Label3 until the focus comes back to it; the controls
  // it visited, named by their object name (a key also by its caption).
  std::vector<std::string> TabRound() {
    // The round starts with a Tab from the last control.
    window->Clear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->Clear, Qt::Key_Tab);
    std::vector<std::string> visited;
    for (int step = 0; step < 200; ++step) {
      QWidget* focused = Focused();
      if (focused == nullptr) break;
      if (step > 0 && focused == window->Label3) return visited;
      std::string name = focused->objectName().toStdString();
      if (name == "Command_key") name += " " + static_cast<QPushButton*>(focused)->text().toStdString();
      visited.push_back(name);
      EXPECT_EQ(window->findChild<const ui::FocusRing*>()->target(), focused) << "the ring is not on " << name;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ADD_FAILURE() << "Tab did not come back to the connection state";
    return visited;
  }

  QAccessible::UpdateHandler previousHandler = nullptr;
};

// The keyboard panel as its tables lay it out, row by row from left to
// right: the keys shown and the modifier toggles.
std::vector<std::string> KeyboardRowsFromTables() {
  struct Placed {
    TwipsRect rect;
    std::string name;
  };
  std::vector<Placed> placed;
  for (const keys::Key& key : keys::KeyTable()) {
    if (!key.spare)
      placed.push_back({KeyButtonPlaces()[std::size_t(key.index)].rect, "Command_key " + std::string(key.caption)});
  }
  for (const ControlSpec& spec : WindowControls()) {
    if (spec.parent == "FrameKeyBoard" && spec.kind == ControlKind::Button)
      placed.push_back({spec.rect, std::string(spec.name)});
  }
  std::ranges::stable_sort(placed, [](const Placed& a, const Placed& b) {
    return std::pair(a.rect.top, a.rect.left) < std::pair(b.rect.top, b.rect.left);
  });
  std::vector<std::string> names;
  names.reserve(placed.size());
  for (const Placed& p : placed) names.push_back(p.name);
  return names;
}

TEST_F(WindowAccessibility, TabVisitsEveryVisibleEnabledControlInReadingOrder) {
  const std::vector<std::string> idle = {"Label3", "Combo1", "Check1", "Label11", "lstResults", "Clear"};
  EXPECT_EQ(TabRound(), idle) << "the device controls are greyed out, and contion lies beyond the edge";

  Connect();
  std::vector<std::string> expected = {"Label3",        "Combo1",        "Check1",       "Iwrite",
                                       "Command_L_btn", "Command_M_btn", "Command_R_btn"};
  const std::vector<std::string> keyboard = KeyboardRowsFromTables();
  expected.insert(expected.end(), keyboard.begin(), keyboard.end());
  expected.insert(expected.end(), {"Label11", "lstResults", "Clear"});
  EXPECT_EQ(TabRound(), expected);
  EXPECT_EQ(keyboard.size(), 96u + 8u);
}

TEST_F(WindowAccessibility, ShiftTabGoesBack) {
  Connect();
  window->Clear->setFocus(Qt::TabFocusReason);
  for (const QWidget* expected : {static_cast<QWidget*>(window->lstResults), static_cast<QWidget*>(window->Label11)}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), expected);
  }
}

// What a keyboard command can change, before and after it.
struct Snapshot {
  ui::ColourValue ctrl;
  QStringList log;
  std::vector<std::string> reports;
  bool longPress;
  std::size_t urlsOpened;
  QString frameText;
};

TEST_F(WindowAccessibility, SpaceAndEnterOperateTheFocusedControl) {
  const auto snapshot = [this] {
    return Snapshot{ui::BackColor(window->Command_ctrl), LogMessages(),     ReportsToDevice(),
                    window->Check1->isChecked(),         openedUrls.size(), window->TextIW->text()};
  };
  struct Case {
    const char* what;
    std::function<QWidget*(ui::USB&)> control;
    std::function<bool(const Snapshot& before, const Snapshot& after)> operated;
  };
  const Case cases[] = {
      {"left Ctrl flips", [](ui::USB& w) { return w.Command_ctrl; },
       [](const Snapshot& b, const Snapshot& a) { return a.ctrl == ui::ToggledColour(b.ctrl); }},
      {"F1 is written", [](ui::USB& w) { return w.Command_key(0); },
       [](const Snapshot& b, const Snapshot& a) {
         return a.log.size() == b.log.size() + 1 && a.log.back().contains("F1 >") &&
                a.reports.size() == b.reports.size() + 3;
       }},
      {"the middle button is written", [](ui::USB& w) { return w.Command_M_btn; },
       [](const Snapshot& b, const Snapshot& a) {
         return a.reports.size() == b.reports.size() + 1 && a.reports.back() == "00 AA 02 00 FE 04 00 00 00";
       }},
      {"the frame box is written again", [](ui::USB& w) { return w.Iwrite; },
       [](const Snapshot& b, const Snapshot& a) {
         return a.reports.size() == b.reports.size() + 1 &&
                QString::fromStdString(a.reports.back()) == "00 " + b.frameText.toUpper() + " 00";
       }},
      {"long press flips", [](ui::USB& w) -> QWidget* { return w.Check1; },
       [](const Snapshot& b, const Snapshot& a) { return a.longPress != b.longPress; }},
      {"the shop page opens", [](ui::USB& w) -> QWidget* { return w.Label11; },
       [](const Snapshot& b, const Snapshot& a) { return a.urlsOpened == b.urlsOpened + 1; }},
  };
  Connect();
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    for (const Case& c : cases) {
      QWidget* control = c.control(*window);
      control->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(Focused(), control) << c.what;
      const Snapshot before = snapshot();
      QTest::keyClick(control, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_TRUE(c.operated(before, snapshot())) << c.what << " by key " << QTest::toString(key);
    }
  }
}

TEST_F(WindowAccessibility, EnterOnTheClearButtonEmptiesTheLog) {
  window->Command_key_Click(0);
  ASSERT_EQ(window->lstResults->count(), 1);
  window->Clear->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window->Clear, Qt::Key_Return);
  EXPECT_EQ(window->lstResults->count(), 0);
}

TEST_F(WindowAccessibility, FocusRingFollowsTheKeyboardAndStaysAwayFromTheMouse) {
  const auto* ring = window->findChild<const ui::FocusRing*>();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(Focused(), window->Combo1) << "the window opens with the focus in the switch box";
  EXPECT_EQ(ring->target(), nullptr) << "and no ring until the keyboard is used";
  Connect();
  QTest::mouseClick(window->Command_ctrl, Qt::LeftButton);
  EXPECT_EQ(ring->target(), nullptr) << "a click shows no ring";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QWidget* focused = Focused();
  ASSERT_EQ(ring->target(), focused);
  // Around the control, on top of everything, in the window's coordinates.
  const QRect around =
      QRect(focused->mapTo(window.get(), QPoint(0, 0)), focused->size())
          .adjusted(-ui::FocusRing::kWidth, -ui::FocusRing::kWidth, ui::FocusRing::kWidth, ui::FocusRing::kWidth);
  EXPECT_EQ(ring->geometry(), around);
  QTest::mouseClick(window->Command_shift, Qt::LeftButton);
  EXPECT_EQ(ring->target(), nullptr);
  // Pulling the switch out greys the focused key; the toolkit moves the
  // focus on "by Tab", which a mouse user must not see as a ring.
  footSwitch.UnplugFrom(port);
  window->Timer1_Timer();
  ASSERT_FALSE(window->Command_shift->isEnabled());
  EXPECT_EQ(ring->target(), nullptr) << "no ring after the focus moved off a greyed-out key";
}

TEST_F(WindowAccessibility, FocusRingShowsAroundAGreenToggleInEveryStyle) {
  const QString programStyle = QApplication::style()->name();
  Connect();
  QTest::mouseClick(window->Command_ctrl, Qt::LeftButton);
  ASSERT_EQ(ui::BackColor(window->Command_ctrl), ui::kToggleOnColour);
  for (const QString& style : QStyleFactory::keys()) {
    QApplication::setStyle(style);
    window->Command_shift->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->Command_shift, Qt::Key_Shift);  // the keyboard comes into use
    window->Command_ctrl->setFocus(Qt::TabFocusReason);
    const QImage drawn = window->grab().toImage();
    // Left of the toggle, on its middle row: white outside, black up to it.
    const QPoint edge = window->Command_ctrl->mapTo(window.get(), QPoint(0, window->Command_ctrl->height() / 2));
    EXPECT_EQ(drawn.pixel(edge - QPoint(3, 0)), qRgb(255, 255, 255)) << style.toStdString();
    EXPECT_EQ(drawn.pixel(edge - QPoint(2, 0)), qRgb(0, 0, 0)) << style.toStdString();
    EXPECT_EQ(drawn.pixel(edge - QPoint(1, 0)), qRgb(0, 0, 0)) << style.toStdString();
  }
  QApplication::setStyle(programStyle);
}

// Every control a user can see, with the name a screen reader says, in
// Chinese and in English.
struct NamedControl {
  std::function<QWidget*(ui::USB&)> control;
  QString chinese;
  QString english;
};

std::vector<NamedControl> NamedControls() {
  const auto key = [](int index) { return [index](ui::USB& w) -> QWidget* { return w.Command_key(index); }; };
  return {
      {[](ui::USB& w) -> QWidget* { return w.lstResults; }, "状态信息", "Status log"},
      {[](ui::USB& w) -> QWidget* { return w.Label3; }, "请插入设备！", "Insert device"},
      {[](ui::USB& w) -> QWidget* { return w.Iwrite; }, "手动写入", "Write"},
      {[](ui::USB& w) -> QWidget* { return w.Check1; }, "长按无效", "No hold"},
      {[](ui::USB& w) -> QWidget* { return w.Clear; }, "清除信息", "Clear log"},
      {[](ui::USB& w) -> QWidget* { return w.Command_ctrl; }, "左 Ctrl", "Left Ctrl"},
      {[](ui::USB& w) -> QWidget* { return w.Command_ctrl_r; }, "右 Ctrl", "Right Ctrl"},
      {[](ui::USB& w) -> QWidget* { return w.Command_win_r; }, "右 Win", "Right Win"},
      {key(0), "F1", "F1"},
      {key(32), "上箭头", "Up arrow"},
      {key(35), "右箭头", "Right arrow"},
      {key(85), "小键盘 7", "Keypad 7"},
      {key(47), "7", "7"},
      {key(16), "减号", "Minus"},
  };
}

class WindowAccessibilityInLanguage : public WindowAccessibility, public ::testing::WithParamInterface<ui::UiLanguage> {
 protected:
  ui::Translations translations{GetParam()};
};

TEST_P(WindowAccessibilityInLanguage, EveryControlIsNamedInTheWindowsLanguage) {
  ASSERT_TRUE(translations.complete());
  const bool english = GetParam() == ui::UiLanguage::English;
  for (const NamedControl& named : NamedControls()) {
    QWidget* control = named.control(*window);
    EXPECT_EQ(Accessible(control)->text(QAccessible::Name), english ? named.english : named.chinese)
        << control->objectName().toStdString();
  }
  // The switch box: on Linux the toolkit names a combo box by its text and
  // tells its label apart, as a relation; elsewhere by its name.
  EXPECT_EQ(window->Combo1->accessibleName(), english ? "Switch" : "开关选择");
  const auto labels = Accessible(window->Combo1)->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->text(QAccessible::Name), english ? "Switch:" : "开关选择:");
  // And no control a user can reach is left without a name.
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (!control->isVisibleTo(window.get()) || control->focusPolicy() == Qt::NoFocus) continue;
    if (qobject_cast<QComboBox*>(control->parentWidget()) != nullptr) continue;  // the box's own line edit
    if (control->x() * 15 >= kWindowClientTwips.width) continue;                 // beyond the right edge
    EXPECT_FALSE(Accessible(control)->text(QAccessible::Name).isEmpty())
        << control->metaObject()->className() << " " << control->objectName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WindowAccessibilityInLanguage,
                         ::testing::Values(ui::UiLanguage::Chinese, ui::UiLanguage::English),
                         [](const ::testing::TestParamInfo<ui::UiLanguage>& language) {
                           return language.param == ui::UiLanguage::Chinese ? "Chinese" : "English";
                         });

TEST_F(WindowAccessibility, TogglesReportTheirColourAsACheckedState) {
  Connect();
  for (QPushButton* toggle :
       {window->Command_ctrl, window->Command_shift, window->Command_alt, window->Command_win, window->Command_ctrl_r,
        window->Command_shift_r, window->Command_alt_r, window->Command_win_r, window->Command_auto_run}) {
    const std::string name = toggle->objectName().toStdString();
    QAccessibleInterface* accessible = Accessible(toggle);
    EXPECT_EQ(accessible->role(), QAccessible::Button) << name;
    EXPECT_TRUE(accessible->state().checkable) << name;
    EXPECT_FALSE(accessible->state().checked) << name;
    EXPECT_EQ(accessible->childCount(), 0) << name << ": the on-cue is no control of its own";

    // Pressed as a screen reader presses it.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ui::BackColor(toggle), ui::kToggleOnColour) << name;
    EXPECT_TRUE(accessible->state().checked) << name;

    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(ui::BackColor(toggle), ui::kButtonFaceColour) << name;
    EXPECT_FALSE(accessible->state().checked) << name;
  }
  EXPECT_EQ(window->TextIW->text(), "AA 01 7C 00 01 00 00") << "the run toggle wrote its frame";
}

TEST_F(WindowAccessibility, OnlyExactGreenIsReportedOn) {
  // The state is the colour: a near-green counts as off for the commands and
  // is reported off.
  ui::SetBackColor(window->Command_alt, 0x00FE00);
  EXPECT_FALSE(Accessible(window->Command_alt)->state().checked);
  ui::SetBackColor(window->Command_alt, ui::kToggleOnColour);
  EXPECT_TRUE(Accessible(window->Command_alt)->state().checked);
}

TEST_F(WindowAccessibility, DisabledControlsSaySo) {
  for (QWidget* control : {static_cast<QWidget*>(window->Command_ctrl), static_cast<QWidget*>(window->Command_key(0)),
                           static_cast<QWidget*>(window->Iwrite)}) {
    EXPECT_TRUE(Accessible(control)->state().disabled) << control->objectName().toStdString();
  }
  Connect();
  EXPECT_FALSE(Accessible(window->Command_ctrl)->state().disabled);
  EXPECT_FALSE(Accessible(window->Combo1)->state().disabled) << "not a device control";
}

TEST_F(WindowAccessibility, ConnectionStateAndNewestLogLineAreReadable) {
  Connect();
  EXPECT_EQ(Accessible(window->Label3)->text(QAccessible::Name), "设备连接成功！");
  QTest::mouseClick(window->Command_L_btn, Qt::LeftButton);
  EXPECT_EQ(Accessible(window->lstResults)->text(QAccessible::Description),
            window->lstResults->item(window->lstResults->count() - 1)->text());
  EXPECT_TRUE(Accessible(window->lstResults)->text(QAccessible::Description).endsWith("写入鼠标 < 左键单击 > "));
  footSwitch.UnplugFrom(port);
  window->Timer1_Timer();
  EXPECT_EQ(Accessible(window->Label3)->text(QAccessible::Name), "请插入设备！");
  window->Clear_Click();
  EXPECT_EQ(Accessible(window->lstResults)->text(QAccessible::Description), "");
}

// Events reach a screen reader only where the platform has an accessibility
// bridge: CMake runs this test once more on X11 under Xvfb with a session
// bus, where the bridge comes up once it has found the accessibility bus.
TEST_F(WindowAccessibility, ChangesAreAnnounced) {
  if (QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no accessibility bridge offscreen";
  ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000)) << "the accessibility bridge";
  Connect();
  EXPECT_TRUE(Announced(QAccessible::NameChanged, window->Label3)) << "connected";
  EXPECT_TRUE(Announced(QAccessible::StateChanged, window->Command_ctrl)) << "enabled";
  Announcements().clear();
  window->Timer1_Timer();
  EXPECT_FALSE(Announced(QAccessible::NameChanged, window->Label3)) << "an unchanged state is not repeated";

  for (QPushButton* toggle : {window->Command_ctrl, window->Command_win_r, window->Command_auto_run}) {
    for (int click = 0; click < 2; ++click) {
      Announcements().clear();
      QTest::mouseClick(toggle, Qt::LeftButton);
      EXPECT_TRUE(std::ranges::any_of(Announcements(),
                                      [&](const Announcement& a) {
                                        return a.type == QAccessible::StateChanged && a.object == toggle &&
                                               a.checkedChanged;
                                      }))
          << toggle->objectName().toStdString() << " click " << click;
    }
  }
  Announcements().clear();
  QTest::mouseClick(window->Command_L_btn, Qt::LeftButton);
  EXPECT_TRUE(Announced(QAccessible::DescriptionChanged, window->lstResults)) << "a new log line";

  footSwitch.UnplugFrom(port);
  Announcements().clear();
  window->Timer1_Timer();
  EXPECT_TRUE(Announced(QAccessible::NameChanged, window->Label3)) << "lost";
}

// ---- not by colour alone ----

// Relative luminance and contrast ratio as the web content accessibility
// guidelines define them.
double Luminance(QRgb colour) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The image as a grey rendering shows it (no colour at all).
QImage Grey(const QImage& image) { return image.convertToFormat(QImage::Format_Grayscale8); }

int PixelsDiffering(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return differing;
}

TEST_F(WindowAccessibility, OnStateShowsWithoutColourAndTheCueStandsOutOfTheGreen) {
  Connect();
  QPushButton* toggle = window->Command_ctrl;
  const QImage off = toggle->grab().toImage();
  QTest::mouseClick(toggle, Qt::LeftButton);
  const QImage on = toggle->grab().toImage();
  ASSERT_EQ(on.size(), off.size());

  // The face, between the cue and the caption, and a point of the cue.
  const int middle = on.height() / 2;
  const QPoint face(ui::ToggleCue::kInset + ui::ToggleCue::kThickness + 2, middle);
  const QPoint inCue(ui::ToggleCue::kInset, middle);
  const QColor onFace = on.pixelColor(face);
  EXPECT_TRUE(onFace.green() > 2 * onFace.red() && onFace.green() > 2 * onFace.blue())
      << "the on face stays green: " << onFace.name().toStdString();
  EXPECT_EQ(on.pixel(inCue), qRgb(0, 0, 0)) << "the cue is black";
  EXPECT_EQ(off.pixel(inCue), off.pixel(face)) << "the off button shows its face there";

  const double faces = Contrast(on.pixel(face), off.pixel(face));
  const double cue = Contrast(on.pixel(inCue), on.pixel(face));
  const double cueAgainstOff = Contrast(on.pixel(inCue), off.pixel(inCue));
  // What tells the state needs a non-text contrast of at least 3:1; the two
  // faces alone do not reach it, the cue does, against both.
  EXPECT_LT(faces, 3.0);
  EXPECT_GE(cue, 3.0);
  EXPECT_GE(cueAgainstOff, 3.0);
  // Without colour, on and off still differ in at least the cue's pixels.
  const int cuePixels = 2 * ui::ToggleCue::kThickness *
                        (on.width() + on.height() - 4 * ui::ToggleCue::kInset - 2 * ui::ToggleCue::kThickness);
  EXPECT_GE(PixelsDiffering(Grey(on), Grey(off)), cuePixels);

  std::cout << "toggle faces as drawn: on " << onFace.name().toStdString() << ", off "
            << off.pixelColor(face).name().toStdString() << "\n"
            << "contrast, on face against off face: " << faces << ":1\n"
            << "contrast, on-cue against the on face: " << cue << ":1\n"
            << "contrast, on-cue against the off face: " << cueAgainstOff << ":1\n";
  RecordProperty("contrast_faces", std::to_string(faces));
  RecordProperty("contrast_cue", std::to_string(cue));
}

}  // namespace
}  // namespace kestrova::testing
