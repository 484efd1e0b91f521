// SPDX-License-Identifier: GPL-3.0-or-later
// The window logs each press the switch plays, read through notifiers of
// its event loop from the switch's own keyboard and mouse interfaces only.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/ui/translations.h"
#include "fake_input_port.h"
#include "report_descriptors.h"
#include "window_fixture.h"

namespace kestrova::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Paths of the fake input interfaces: the two footswitch ones share the switch's IDs, while the
// desk keyboard has other IDs and must never be read.
const std::string kKeyboard = "footswitch/keyboard-in";
const std::string kMouse = "footswitch/mouse-in";
const std::string kDeskKeyboard = "desk/keyboard";
// An upper bound only: qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 5'000;

struct PlayedTexts {
  ui::UiLanguage language;
  QString ctrlF1;
  QString middleClick;
  QString unlistedKey;  // F13 with right Shift: not on the on-screen keyboard
};

class WindowPlayed : public WindowFixture, public ::testing::WithParamInterface<PlayedTexts> {
 protected:
  // All four interfaces are added, the vendor one with the switch's IDs too, and inputs is set
  // before the base SetUp runs.
  void SetUp() override {
    fakeInputs.AddInterface(kDeskKeyboard, {0x046D, 0xC31C}, sim::BootKeyboardReportDescriptor());
    fakeInputs.AddInterface(kKeyboard, SimulatedFootSwitch::kIds, sim::BootKeyboardReportDescriptor());
    fakeInputs.AddInterface(kMouse, SimulatedFootSwitch::kIds, sim::ThreeButtonMouseReportDescriptor());
    fakeInputs.AddInterface("footswitch/vendor-in", SimulatedFootSwitch::kIds, sim::VendorReportDescriptor());
    inputs = &fakeInputs;
    WindowFixture::SetUp();
  }

  // Processes events until the list holds at least this many lines, or the wait ends.
  bool LogHas(int lines) {
    return QTest::qWaitFor([&] { return window->lstResults->count() >= lines; }, kWaitMs);
  }

  ui::Translations translations{GetParam().language};
  FakeInputPort fakeInputs;
};

TEST_P(WindowPlayed, LogsEachPressAsOneLineAndNothingElseMoves) {
  Connect();
  EXPECT_EQ(fakeInputs.opened(), (std::vector<std::string>{kKeyboard, kMouse}))
      << "only the switch's keyboard and mouse";
  const QString frameBefore = window->TextIW->text();
  // The desk keyboard sends the same report first; each press is followed by an all-zero report
  // that releases it, and only the switch's press may be logged.
  fakeInputs.Queue(kDeskKeyboard, {0x01, 0, 0x3A, 0, 0, 0, 0, 0});
  fakeInputs.Queue(kKeyboard, {0x01, 0, 0x3A, 0, 0, 0, 0, 0});
  fakeInputs.Queue(kKeyboard, Bytes(8, 0));
  ASSERT_TRUE(LogHas(1));
  // A boot mouse report with bit 2 set, the middle button, then its release.
  fakeInputs.Queue(kMouse, {0x04, 0, 0});
  fakeInputs.Queue(kMouse, Bytes(3, 0));
  ASSERT_TRUE(LogHas(2));
  // Modifier bit 5 is right Shift and usage 0x68 is F13, which has no on-screen key, so the line
  // shows the raw usage.
  fakeInputs.Queue(kKeyboard, {0x20, 0, 0x68, 0, 0, 0, 0, 0});
  fakeInputs.Queue(kKeyboard, Bytes(8, 0));
  ASSERT_TRUE(LogHas(3));

  EXPECT_EQ(LogMessages(), (QStringList{GetParam().ctrlF1, GetParam().middleClick, GetParam().unlistedKey}));
  EXPECT_EQ(echoedLines.size(), 3u) << "--verbose shows them too";
  EXPECT_EQ(window->TextIW->text(), frameBefore);
  EXPECT_TRUE(ReportsToDevice().empty()) << "reading writes nothing";
}

// A short report and a press cut off by the device vanishing log nothing; once the switch is found
// again, both readers reopen and a new press logs only itself.
TEST_P(WindowPlayed, BadReportsAndAnUnplugMidPressLogNothingAndReplugReadsAgain) {
  Connect();
  fakeInputs.Queue(kKeyboard, {0x01, 0, 0x3A});  // short
  fakeInputs.Queue(kKeyboard, {0x01, 0, 0x3A, 0, 0, 0, 0, 0});
  fakeInputs.QueueGone(kKeyboard);  // pulled out with Ctrl + F1 down
  fakeInputs.QueueGone(kMouse);
  // Waits until both readers have closed on their own after the interfaces vanished.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fakeInputs.openReaders() == 0; }, kWaitMs));
  EXPECT_EQ(window->lstResults->count(), 0);

  footSwitch.UnplugFrom(port);
  window->Timer1_Timer();
  Connect();
  EXPECT_EQ(fakeInputs.openReaders(), 2u) << "opened again once the switch is back";
  fakeInputs.Queue(kMouse, {0x04, 0, 0});
  fakeInputs.Queue(kMouse, Bytes(3, 0));
  ASSERT_TRUE(LogHas(1));
  EXPECT_EQ(LogMessages(), QStringList{GetParam().middleClick}) << "nothing of the press cut short";
}

TEST_P(WindowPlayed, ClosesTheInterfacesWhenTheSwitchIsGone) {
  Connect();
  EXPECT_EQ(fakeInputs.openReaders(), 2u);
  // A tick while still connected must not open the interfaces again.
  window->Timer1_Timer();
  EXPECT_EQ(fakeInputs.opened().size(), 2u) << "not opened again at every tick";
  footSwitch.UnplugFrom(port);
  window->Timer1_Timer();
  EXPECT_EQ(fakeInputs.openReaders(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WindowPlayed,
    ::testing::Values(PlayedTexts{ui::UiLanguage::Chinese, QString::fromUtf8("开关输出< Ctrl + F1 >"),
                                  QString::fromUtf8("开关输出鼠标 < 中键单击 >"),
                                  QString::fromUtf8("开关输出< Shift_R + 0x68 >")},
                      PlayedTexts{ui::UiLanguage::English, "Switch played < Ctrl + F1 >",
                                  "Switch played mouse < middle click >", "Switch played < Shift_R + 0x68 >"}),
    [](const ::testing::TestParamInfo<PlayedTexts>& row) {
      // Names each instantiation by its language.
      return row.param.language == ui::UiLanguage::Chinese ? std::string("Chinese") : std::string("English");
    });

}  // namespace
}  // namespace kestrova::testing
