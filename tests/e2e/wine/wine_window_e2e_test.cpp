// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova.exe under wine, on the Linux kernel through wine's HID bus and
// hidraw, against kestrova-sim: the window is driven from outside with
// pointer clicks at its controls' places and read back from the screen's
// pixels; the reports are checked where they arrive, at the device.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ctrl_f1_road.h"
#include "sim_process.h"
#include "switch_with_a_keyboard.h"
#include "uhid_access.h"
#include "window_places.h"
#include "wine_program.h"
#include "x_desktop.h"

namespace kestrova::e2e {
namespace {

using Clock = std::chrono::steady_clock;
namespace x = x_desktop;

// Under emulation a wine program takes most of a minute to show its window.
constexpr std::chrono::seconds kWindowWait{240};
// Discovery runs every 350 ms; the screen follows within a few of them,
// slowly under emulation.
constexpr std::chrono::seconds kScreenWait{60};
constexpr int kF1 = 0;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The share of pixels that are plainly green: a style may shade the button's
// colour, so not one exact value.
double GreenShare(const QImage& image) {
  int green = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qGreen(pixel) > 150 && qRed(pixel) < 100 && qBlue(pixel) < 100) ++green;
    }
  }
  return static_cast<double>(green) / (image.width() * image.height());
}

bool IsOneColour(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    }
  }
  return true;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// With no window manager the X window is the client area itself; should wine
// draw a frame of its own, it has equal borders left, right and below and the
// caption above.
QPoint ClientOrigin(const QRect& window) {
  const QRect client = ClientArea();
  const int border = (window.width() - client.width()) / 2;
  return window.topLeft() + QPoint(border, window.height() - client.height() - border);
}

class KestrovaExeUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    KESTROVA_REQUIRE_UHID();
    const char* exe = std::getenv("KESTROVA_WIN_EXE");
    ASSERT_TRUE(exe != nullptr && *exe != '\0') << "KESTROVA_WIN_EXE names no kestrova.exe";
    const auto start = Clock::now();
    // In the window's own language, whatever wine's locale.
    program_ = std::make_unique<WineProgram>(exe, std::vector<std::string>{"--lang", "zh"}, "/tmp/kestrova-exe.log");
    ASSERT_TRUE(program_->running()) << "wine did not start";
    const std::optional<QRect> window = x::WaitForWindow("Kestrova", kWindowWait);
    ASSERT_TRUE(window.has_value()) << "no window titled Kestrova appeared";
    std::cout << "[ timing ] the window was up after " << SecondsSince(start) << " s at " << window->x() << ","
              << window->y() << " size " << window->width() << "x" << window->height() << "\n";
    window_ = *window;
    client_ = ClientOrigin(*window);
    x::ParkPointer();
    // No switch yet: the look of "请插入设备！" and of a greyed-out key, once
    // the label's text is drawn and the window has stopped changing.
    ASSERT_TRUE(WaitUntil("the window drawn", [this] {
      const QImage label = GrabControl("Label3");
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      return !IsOneColour(label) && GrabControl("Label3") == label;
    }));
    noDeviceLabel_ = GrabControl("Label3");
    noDeviceKey_ = GrabKey(kF1);
  }

  void TearDown() override {
    if (HasFailure() && sim_) std::cerr << "last simulator events:\n" << sim_->Tail(40);
    if (HasFailure() && program_) std::cerr << "wine's output:\n" << ReadFile(program_->logPath());
    program_.reset();
    sim_ = nullptr;
    ownSim_.reset();
  }

  void StartSimulator(const std::vector<std::string>& args, std::size_t interfaces) {
    ownSim_ = std::make_unique<SimProcess>(args);
    sim_ = ownSim_.get();
    ASSERT_TRUE(sim_->running()) << "kestrova-sim did not start";
    ASSERT_EQ(sim_->WaitForNodes(interfaces).size(), interfaces) << sim_->Tail(20);
  }

  QRect OnScreen(QRect place) const { return place.translated(client_); }
  QImage GrabControl(std::string_view name) const { return x::Grab(OnScreen(ControlPlace(name))); }
  QImage GrabKey(int index) const { return x::Grab(OnScreen(KeyPlace(index))); }
  void ClickControl(std::string_view name) const { x::Click(OnScreen(ControlPlace(name)).center()); }
  void ClickKey(int index) const { x::Click(OnScreen(KeyPlace(index)).center()); }
  // Opens Combo1's list with its arrow at the right end, and picks an item
  // by typing it, as a user may: once the list shows, and on only once it
  // has gone (an open list takes the next click for itself).
  void PickSwitch(const std::string& item) const {
    const QRect combo = OnScreen(ControlPlace("Combo1"));
    const QRect below(combo.left(), combo.bottom() + 1, combo.width(), 3 * combo.height());
    const QImage closed = x::Grab(below);
    x::Click(QPoint(combo.right() - 4, combo.center().y()));
    ASSERT_TRUE(WaitUntil("the switch list open", [&] { return x::Grab(below) != closed; }));
    x::Type(item);
    x::Key("Return");
    ASSERT_TRUE(WaitUntil("the switch list closed", [&] { return x::Grab(below) == closed; }));
  }

  ::testing::AssertionResult WaitUntil(const std::string& what, const std::function<bool()>& shown) const {
    const auto start = Clock::now();
    while (!shown()) {
      if (Clock::now() - start > kScreenWait) return ::testing::AssertionFailure() << what << ": not shown in time";
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::cout << "[ timing ] " << what << " after " << SecondsSince(start) << " s\n";
    return ::testing::AssertionSuccess();
  }

  // Label3 and F1 both look otherwise than with no switch: connected.
  ::testing::AssertionResult ShowsConnected() const {
    return WaitUntil("connected",
                     [this] { return GrabControl("Label3") != noDeviceLabel_ && GrabKey(kF1) != noDeviceKey_; });
  }
  // The label and the key look as they did with no switch: F1 greyed out.
  ::testing::AssertionResult ShowsNoDevice() const {
    return WaitUntil("no device, keys greyed out",
                     [this] { return GrabControl("Label3") == noDeviceLabel_ && GrabKey(kF1) == noDeviceKey_; });
  }

  // A picture of the whole window for the host (KESTROVA_E2E_RESULTS, a
  // folder it shares), when it asked for one.
  void SaveWindowPicture(const std::string& name) const {
    const char* folder = std::getenv("KESTROVA_E2E_RESULTS");
    if (folder == nullptr || *folder == '\0') return;
    const std::string path = std::string(folder) + "/" + name;
    EXPECT_TRUE(x::Grab(window_).save(QString::fromStdString(path), "PNG")) << "cannot save " << path;
    std::cout << "[ picture ] " << name << "\n";
  }

  // The reports at interface `index` after a key click wrote its three.
  std::vector<std::string> ReportsOfOneKeyClick(std::size_t index, std::size_t since) {
    const auto start = Clock::now();
    EXPECT_TRUE(sim_->WaitFor("stored 78", kScreenWait)) << "the long-press frame did not arrive";
    std::cout << "[ timing ] the last report was in " << SecondsSince(start) << " s after the click\n";
    sim_->DumpRecords();
    std::vector<std::string> reports = sim_->OutputsOf(index, since);
    for (const std::string& report : reports) std::cout << "[ device ] interface " << index << ": " << report << "\n";
    return reports;
  }

  // The simulator of this test: its own, or the one shared by the run.
  SimProcess* sim_ = nullptr;
  std::unique_ptr<SimProcess> ownSim_;
  std::unique_ptr<WineProgram> program_;
  QRect window_;
  QPoint client_;
  QImage noDeviceLabel_;
  QImage noDeviceKey_;
};

TEST_F(KestrovaExeUnderWine, CtrlF1OnSwitch2IsThreeReportsAndAgainAfterAReplug) {
  ASSERT_NO_FATAL_FAILURE(StartSimulator({"--interface", "vendor:0666"}, 1));
  ASSERT_TRUE(ShowsConnected());
  x::ParkPointer();
  const QImage connectedLabel = GrabControl("Label3");
  const QImage connectedKey = GrabKey(kF1);

  ASSERT_NO_FATAL_FAILURE(PickSwitch("2"));
  ClickControl("Command_ctrl");
  x::ParkPointer();
  // A toggle whose colour the style ignores stays white: no green at all.
  // Fusion under wine shades the face and draws the caption and border over
  // it (about a quarter of the control's pixels read as green there).
  double green = 0;
  const ::testing::AssertionResult shownOn = WaitUntil("left Ctrl drawn on", [&] {
    green = GreenShare(GrabControl("Command_ctrl"));
    return green > 0.10;
  });
  std::printf("[ colour   ] left Ctrl on: %.0f %% of its pixels green\n", 100 * green);
  EXPECT_TRUE(shownOn) << "left Ctrl does not show green when on";
  sim_->DumpRecords();
  EXPECT_TRUE(sim_->OutputsOf(0).empty()) << "a toggle must not write";

  const QImage logBefore = GrabControl("lstResults");
  std::size_t mark = sim_->Mark();
  ClickKey(kF1);
  EXPECT_EQ(ReportsOfOneKeyClick(0, mark), kCtrlF1OnSwitch2Reports);
  const std::vector<std::string> records = sim_->DumpRecords();
  ASSERT_EQ(records.size(), 32u);
  EXPECT_EQ(records[0x04 / 4], "01 01 3A 00 00") << "switch 2";
  EXPECT_TRUE(WaitUntil("the write's log line", [&] { return GrabControl("lstResults") != logBefore; }));
  // Switch 2, left Ctrl on and the write's log line, as a user sees them.
  SaveWindowPicture("kestrova-exe-ctrl-f1-switch-2.png");

  sim_->Send("unplug");
  ASSERT_TRUE(sim_->WaitFor("unplugged 0"));
  x::ParkPointer();
  ASSERT_TRUE(ShowsNoDevice());
  EXPECT_NE(connectedKey, noDeviceKey_);

  sim_->Send("plug");
  ASSERT_EQ(sim_->WaitForNodes(1).size(), 1u);
  ASSERT_TRUE(WaitUntil("connected again",
                        [&] { return GrabControl("Label3") == connectedLabel && GrabKey(kF1) == connectedKey; }));
  // The toggle stayed on through the replug: the same road again.
  mark = sim_->Mark();
  ClickKey(kF1);
  EXPECT_EQ(ReportsOfOneKeyClick(0, mark), kCtrlF1OnSwitch2Reports);
}

// A real switch shows a boot keyboard and its configuration interface under
// the same IDs; wine opens a keyboard for writing, yet frames must go to the
// configuration interface only.
TEST_F(KestrovaExeUnderWine, FramesReachTheVendorInterfaceBesideAKeyboard) {
  sim_ = SwitchWithAKeyboard();
  ASSERT_NE(sim_, nullptr);
  ASSERT_TRUE(ShowsConnected());
  const std::size_t mark = sim_->Mark();
  ClickKey(kF1);
  EXPECT_EQ(ReportsOfOneKeyClick(1, mark),
            (std::vector<std::string>{"00 AA 01 00 00 3A 00 00 00", "00 AA 01 7C 79 01 00 00 00",
                                      "00 AA 01 78 79 01 00 00 00"}));
  EXPECT_TRUE(sim_->OutputsOf(0, mark).empty()) << "a frame reached the keyboard interface";
}

}  // namespace
}  // namespace kestrova::e2e
