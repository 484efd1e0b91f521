// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "window_fixture.h"

namespace kestrova::testing {
namespace {

using Connection = WindowFixture;

// Checks both what the user sees (status label, enabled key and write buttons) and the link's own
// state after the fixture's Connect(), so a change that updates only one side fails here.
TEST_F(Connection, FirstTickConnectsAndEnablesTheDeviceControls) {
  Connect();
  EXPECT_EQ(window->Label3->text(), "设备连接成功！");
  EXPECT_TRUE(window->Command_key(0)->isEnabled());
  EXPECT_TRUE(window->Iwrite->isEnabled());
  EXPECT_TRUE(window->link().deviceConnected());
  // The switch offers more than one interface with the same IDs, and only the vendor interface
  // accepts the frames, so the link has to pick that path.
  EXPECT_EQ(window->link().interfacePath(), footSwitch.vendorPath()) << "the keyboard interface takes no frames";
  EXPECT_EQ(window->lstResults->count(), 0) << "discovery logs nothing";
}

// Goes through the real Timer1 instead of calling Timer1_Timer() directly, which checks that the
// timer is wired to the discovery slot; the 2000 ms bound leaves room for several ticks on a slow
// machine.
TEST_F(Connection, TheTimerRunsDiscoveryEvery350Milliseconds) {
  footSwitch.PlugInto(port);
  window->Timer1->start();
  // QTRY_COMPARE_WITH_TIMEOUT keeps processing events and comparing until the label matches or the
  // time runs out.
  QTRY_COMPARE_WITH_TIMEOUT(window->Label3->text(), QString("设备连接成功！"), 2000);
  footSwitch.UnplugFrom(port);
  QTRY_COMPARE_WITH_TIMEOUT(window->Label3->text(), QString("请插入设备！"), 2000);
  EXPECT_FALSE(window->Command_key(0)->isEnabled());
}

TEST_F(Connection, FollowsUnplugAndReplug) {
  Connect();
  // The Ctrl toggle is armed while connected, so the write after the replug can show whether the
  // unplug reset it.
  QTest::mouseClick(window->Command_ctrl, Qt::LeftButton);
  footSwitch.UnplugFrom(port);
  // Calling the slot directly runs exactly one discovery, synchronously, so each state can be
  // checked between ticks.
  window->Timer1_Timer();
  EXPECT_EQ(window->Label3->text(), "请插入设备！");
  EXPECT_FALSE(window->Command_ctrl->isEnabled());
  EXPECT_FALSE(window->link().deviceConnected());
  // The link still records that the device had been found even though deviceConnected has dropped.
  EXPECT_TRUE(window->link().deviceFoundOnce());
  // Losing the device must release every handle opened for it, not only mark it disconnected.
  EXPECT_EQ(port.openHandleCount(), 0u);

  footSwitch.PlugInto(port);
  window->Timer1_Timer();
  EXPECT_EQ(window->Label3->text(), "设备连接成功！");
  EXPECT_TRUE(window->Command_ctrl->isEnabled());
  // The toggle kept its state through the disconnection.
  window->Command_key_Click(0);
  EXPECT_EQ(ReportsToDevice().front(), "00 AA 01 00 01 3A 00 00 00");
}

// What a user (and the Windows end-to-end test) compares: the status line
// with no switch looks the same at start and after a switch came and went,
// also with the focus moved off a greyed-out key.
TEST_F(Connection, NoSwitchLooksTheSameAtStartAndAfterAnUnplug) {
  // The label is compared as pixels, not as text, so a change in font, alignment or palette
  // between start and the no-switch state also shows.
  const QImage atStart = window->Label3->grab().toImage();
  Connect();
  EXPECT_NE(window->Label3->grab().toImage(), atStart) << "connected reads otherwise";
  // The click puts focus on a key that the unplug then greys out.
  QTest::mouseClick(window->Command_key(0), Qt::LeftButton);
  footSwitch.UnplugFrom(port);
  window->Timer1_Timer();
  // ASSERT stops here on a text mismatch, so the pixel comparison below only ever reports a
  // drawing difference.
  ASSERT_EQ(window->Label3->text(), "请插入设备！");
  EXPECT_EQ(window->Label3->grab().toImage(), atStart) << "the caption is drawn elsewhere than at start";
}

// The IDs in TextVID and TextPID are read again at each tick: spaces around them are tolerated,
// and a different or malformed VID loses the device at the next tick.
TEST_F(Connection, EditedIdsTakeEffectAtTheNextTick) {
  Connect();
  window->TextVID->setText(" 2705");
  window->Timer1_Timer();
  EXPECT_EQ(window->Label3->text(), "请插入设备！");
  window->TextVID->setText(" 2704 ");
  window->TextPID->setText("2018");
  window->Timer1_Timer();
  EXPECT_EQ(window->Label3->text(), "设备连接成功！");
  // Empty, non-hex, too long and split by a space: each must leave the status at no-switch.
  for (const QString& odd : {QString(""), QString("xyz"), QString("12704"), QString("27 04")}) {
    window->TextVID->setText(odd);
    window->Timer1_Timer();
    EXPECT_EQ(window->Label3->text(), "请插入设备！") << odd.toStdString();
  }
}

// With the device gone, one key click makes three writes, and each write runs its own discovery
// before it fails and logs the failure line for switch 1 and F1.
TEST_F(Connection, LostDeviceIsLookedForOnceByEachWrite) {
  Connect();
  footSwitch.UnplugFrom(port);
  window->Timer1_Timer();
  // Drops the calls recorded so far, so the next TakeCalls holds only those made by the click.
  port.TakeCalls();
  window->Command_key_Click(0);
  const auto calls = port.TakeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "enumerate"), 3) << "one discovery for each of the three writes";
  EXPECT_TRUE(
      window->lstResults->item(0)->text().endsWith("写入失败，开关 <1> 中的< F1 >未能保存，请重新插拔设备后再试。"));

  // Plugged again: the first write finds it and the rest go straight out.
  footSwitch.PlugInto(port);
  window->Command_key_Click(0);
  const auto again = port.TakeCalls();
  // Only the first write needs a discovery; the other two reuse its handle, all three frames reach
  // the device, and the status turns back to connected without a tick.
  EXPECT_EQ(std::count(again.begin(), again.end(), "enumerate"), 1);
  EXPECT_EQ(ReportsToDevice().size(), 3u);
  EXPECT_EQ(window->Label3->text(), "设备连接成功！");
  EXPECT_TRUE(window->lstResults->item(1)->text().endsWith("成功在开关 <1> 中写入< F1 >"));
}

// Two ticks while plugged check that a second discovery opens nothing more; after 100 cycles,
// closing the window must leave no handle open.
TEST_F(Connection, HandlesStayBoundedOverManyCyclesAndUnloadClosesThem) {
  for (int cycle = 0; cycle < 100; ++cycle) {
    footSwitch.PlugInto(port);
    window->Timer1_Timer();
    window->Timer1_Timer();
    EXPECT_LE(port.openHandleCount(), 2u);
    footSwitch.UnplugFrom(port);
    window->Timer1_Timer();
    EXPECT_EQ(port.openHandleCount(), 0u);
  }
  footSwitch.PlugInto(port);
  window->Timer1_Timer();
  EXPECT_EQ(port.openHandleCount(), 2u);
  window->close();
  EXPECT_EQ(port.openHandleCount(), 0u);
  // Unload closes the HID handle before the read handle and logs each close.
  EXPECT_EQ(LogMessages(), (QStringList{"CloseHandle (HIDHandle)", "CloseHandle (ReadHandle)"}));
  EXPECT_TRUE(port.misuse().empty());
}

}  // namespace
}  // namespace kestrova::testing

namespace kestrova::testing {
namespace {

// The vendor interface is found but cannot be opened; a notice must come only once the denial
// outlasts a few ticks.
class AccessDenied : public WindowFixture {
 protected:
  // The vendor interface is present but refuses to open, as a hidraw node
  // without the user's permissions does.
  void PlugDenied() {
    footSwitch.PlugInto(port);
    port.interfaceAt(footSwitch.vendorPath()).openFailure = hid::OpenFailure::AccessDenied;
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) window->Timer1_Timer();
  }
  // Counts log lines holding the permission text, so a notice repeated at each tick would raise
  // the count.
  int NoticeCount() const { return static_cast<int>(LogMessages().filter("没有访问权限").size()); }
};

// Three denied ticks log nothing and the fourth logs one notice; later ticks add none, and an
// unplug followed by a new denied plug starts a new episode that logs again.
TEST_F(AccessDenied, OneLinePerEpisodeOnceTheDenialLasts) {
  PlugDenied();
  Ticks(3);
  EXPECT_EQ(NoticeCount(), 0) << "udev may still be setting the permissions";
  Ticks(1);
  EXPECT_EQ(NoticeCount(), 1);
  Ticks(50);
  EXPECT_EQ(NoticeCount(), 1) << "one line per episode, not per tick";
  EXPECT_EQ(window->Label3->text(), "请插入设备！");
  EXPECT_FALSE(window->Command_key(0)->isEnabled());

  footSwitch.UnplugFrom(port);
  // These ticks let the window see the switch gone, so the next denied plug counts as a new
  // episode.
  Ticks(2);
  PlugDenied();
  Ticks(10);
  EXPECT_EQ(NoticeCount(), 2) << "plugged again: a new episode";
}

// A denial that clears within the first ticks, and a failure of another kind, both stay silent.
TEST_F(AccessDenied, BriefDenialOrOpenableDeviceSaysNothing) {
  PlugDenied();
  Ticks(3);
  port.interfaceAt(footSwitch.vendorPath()).openFailure = hid::OpenFailure::None;  // permissions applied
  Ticks(10);
  EXPECT_EQ(window->Label3->text(), "设备连接成功！");
  EXPECT_EQ(NoticeCount(), 0);

  // Another kind of failure is not a permissions problem.
  port.interfaceAt(footSwitch.vendorPath()).openFailure = hid::OpenFailure::Other;
  // Ten ticks run well past the fourth tick, at which a lasting denial gets its notice, so the
  // silence comes from the kind of failure and not from timing.
  Ticks(10);
  EXPECT_EQ(NoticeCount(), 0);
}

}  // namespace
}  // namespace kestrova::testing
