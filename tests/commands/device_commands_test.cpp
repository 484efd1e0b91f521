// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/device_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "commands/link_frame_writer.h"
#include "fake_hid_port.h"
#include "hid/device_link.h"
#include "simulated_foot_switch.h"

namespace kestrova::commands {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Record = device::SwitchModel::Record;

// Modifier bytes the key assignments send; the rendered lines show 0x01 as 'Ctrl' and 0x40 as
// 'Alt_R'.
constexpr std::uint8_t kLeftCtrl = 0x01;
constexpr std::uint8_t kRightAlt = 0x40;

// A frame of a result as the frame box shows it, and whether it went out.
struct ShownFrame {
  std::string text;
  bool written = false;
  friend bool operator==(const ShownFrame&, const ShownFrame&) = default;
  // gtest calls PrintTo in failure messages, which marks a frame that did not go out.
  friend void PrintTo(const ShownFrame& f, std::ostream* os) { *os << f.text << (f.written ? "" : " (not written)"); }
};

// Keeps each frame's text together with its written flag, so one comparison checks both.
std::vector<ShownFrame> Shown(const CommandResult& result) {
  std::vector<ShownFrame> shown;
  for (const WrittenFrame& frame : result.frames) shown.push_back({device::FrameText(frame.frame), frame.written});
  return shown;
}

// AA 01 08 00 3C 00 00, as a raw frame would be given.
constexpr device::Frame kRawFrame{{0xAA, 0x01, 0x08, 0x00, 0x3C, 0x00, 0x00}};

// The commands over a device link to the simulated foot switch on the fake
// port, with a sleeper that records its pauses.
class DeviceCommandsTest : public ::testing::Test {
 protected:
  // Every link the fixture builds looks for these ids; Connect then plugs the simulated switch in
  // and finds it.
  DeviceCommandsTest() { link.SetWantedIds("2704", "2018"); }

  void Connect() {
    footSwitch.PlugInto(port);
    // An ASSERT inside a void helper only returns from the helper, so the calling test keeps
    // running against a device that was not found.
    ASSERT_TRUE(link.FindDevice());
  }

  // The log lines as the core renders them.
  static std::vector<std::string> Rendered(const CommandResult& result) {
    std::vector<std::string> lines;
    // Render turns each log entry into the line the user would read, so expectations are written
    // as plain text.
    for (const LogText& line : result.log) lines.push_back(Render(line));
    return lines;
  }

  static std::vector<std::string> FrameTexts(const CommandResult& result) {
    std::vector<std::string> texts;
    for (const WrittenFrame& frame : result.frames) texts.push_back(device::FrameText(frame.frame));
    return texts;
  }

  testing::FakeHidPort port;
  testing::SimulatedFootSwitch footSwitch;
  hid::DeviceLink link{port, nullptr};
  LinkFrameWriter writer{link};
  std::vector<int> pauses;
  // Records each pause length instead of sleeping, so tests run without waiting and can check the
  // 50 ms gaps.
  Sleeper sleep = [this](int ms) { pauses.push_back(ms); };
};

TEST_F(DeviceCommandsTest, KeyAssignmentWritesKeyDelayAndLongPressFramesWithPausesBetween) {
  Connect();

  // Switch 2 addresses slot 0x04, which is record 1; the delay frame goes to slot 0x7C (record 31)
  // and the long-press frame to 0x78 (record 30). A delay of 300 is 0x012C and is sent as the last
  // two bytes 01 2C.
  const CommandResult result = AssignKey(writer, sleep, {2, kLeftCtrl, 0x3A, "F1", {.delay = 300, .longPress = true}});

  // The key frame shows a lowercase lead 'aa' while the delay frames show 'AA'; text is compared
  // exactly, so this difference in case is part of what is expected.
  EXPECT_THAT(Shown(result),
              ElementsAre(ShownFrame{"aa 01 04 01 3A 00 00", true}, ShownFrame{"AA 01 7C 79 01 01 2C", true},
                          ShownFrame{"AA 01 78 79 01 01 00", true}));
  // Three frames give two 50 ms pauses, one between each pair.
  EXPECT_THAT(pauses, ElementsAre(50, 50));
  // The delay line comes before the success line.
  EXPECT_THAT(Rendered(result), ElementsAre("按键延时响应时间：300 ms", "成功在开关 <2> 中写入< Ctrl + F1 >"));
  // The model's records confirm that each frame reached the device, not only that it was composed.
  EXPECT_EQ(footSwitch.model().record(1), (Record{0x01, 0x3A, 0x00, 0x00}));
  EXPECT_EQ(footSwitch.model().record(31), (Record{0x79, 0x01, 0x01, 0x2C}));
  EXPECT_EQ(footSwitch.model().record(30), (Record{0x79, 0x01, 0x01, 0x00}));
}

TEST_F(DeviceCommandsTest, KeyAssignmentRefusalsWriteNothingAndSayWhy) {
  struct Case {
    const char* what;
    bool connected;
    double switchNumber;
    std::optional<std::uint8_t> usage;
    const char* line;
  };
  const Case cases[] = {
      {"device never found", false, 1, 0x3A, "写入失败，请先连接。"},
      {"switch without an integer value", true, std::numeric_limits<double>::infinity(), 0x3A,
       "写入失败，开关选择无效。"},
      {"key without a code", true, 1, std::nullopt, "写入失败，该按键没有键值。"},
  };
  for (const Case& c : cases) {
    // Each case gets its own port, switch and link, so an unconnected case cannot borrow the
    // FindDevice of another case.
    testing::FakeHidPort casePort;
    testing::SimulatedFootSwitch caseSwitch;
    hid::DeviceLink caseLink{casePort, nullptr};
    caseLink.SetWantedIds("2704", "2018");
    // The switch is plugged in even for the unconnected case, so the refusal comes from FindDevice
    // never having run and not from an empty port.
    caseSwitch.PlugInto(casePort);
    if (c.connected) {
      ASSERT_TRUE(caseLink.FindDevice()) << c.what;
    }
    LinkFrameWriter caseWriter{caseLink};
    pauses.clear();

    // The usage is optional; the case 'key without a code' passes std::nullopt.
    const CommandResult result = AssignKey(caseWriter, sleep, {c.switchNumber, 0, c.usage, "F1", {}});

    EXPECT_THAT(result.frames, IsEmpty()) << c.what;
    // Nothing reached the port, not just nothing recorded in the result.
    EXPECT_THAT(casePort.writes(), IsEmpty()) << c.what;
    EXPECT_THAT(pauses, IsEmpty()) << c.what;
    EXPECT_THAT(Rendered(result), ElementsAre(c.line)) << c.what;
  }
}

TEST_F(DeviceCommandsTest, KeyDelayFramesFollowTheDelayAndItsLineOnlyAboveZero) {
  struct Case {
    double delay;
    bool longPress;
    const char* delayFrame;
    const char* longPressFrame;
    std::vector<std::string> lines;
  };
  // Delays are rounded half to even, capped at 65535 and sent big-endian in the last two bytes; -5
  // goes out as FF FB, its low 16 bits. The delay line appears only when the delay is above zero
  // and shows the value as sent, so 0.4 logs 0 ms while 0 and -5 log nothing. The long-press flag
  // is the fifth byte of the 0x78 frame.
  const Case cases[] = {
      {300, false, "AA 01 7C 79 01 01 2C", "AA 01 78 79 01 00 00", {"按键延时响应时间：300 ms"}},
      {0, true, "AA 01 7C 79 01 00 00", "AA 01 78 79 01 01 00", {}},
      // Rounded half to even, and logged as rounded.
      {2.5, false, "AA 01 7C 79 01 00 02", "AA 01 78 79 01 00 00", {"按键延时响应时间：2 ms"}},
      {0.4, false, "AA 01 7C 79 01 00 00", "AA 01 78 79 01 00 00", {"按键延时响应时间：0 ms"}},
      {70000, false, "AA 01 7C 79 01 FF FF", "AA 01 78 79 01 00 00", {"按键延时响应时间：65535 ms"}},
      {-5, false, "AA 01 7C 79 01 FF FB", "AA 01 78 79 01 00 00", {}},
  };
  Connect();
  for (const Case& c : cases) {
    pauses.clear();
    const CommandResult result = SetKeyDelay(writer, sleep, {c.delay, c.longPress});
    EXPECT_THAT(FrameTexts(result), ElementsAre(c.delayFrame, c.longPressFrame)) << c.delay;
    EXPECT_TRUE(result.AllWritten()) << c.delay;
    // Two frames give one pause.
    EXPECT_THAT(pauses, ElementsAre(50)) << c.delay;
    EXPECT_THAT(Rendered(result), ElementsAreArray(c.lines)) << c.delay;
  }
}

TEST_F(DeviceCommandsTest, KeyDelayBeforeTheDeviceWasFoundIsRefusedByTheSameGuard) {
  // Without Connect the guard refuses before any frame is composed, unlike the commands tested at
  // the end of this file.
  const CommandResult result = SetKeyDelay(writer, sleep, {300, true});
  EXPECT_THAT(result.frames, IsEmpty());
  EXPECT_THAT(pauses, IsEmpty());
  EXPECT_THAT(Rendered(result), ElementsAre("写入失败，请先连接。"));
  // ConnectionRefusal is the same guard, queried directly; it clears once the device is found.
  EXPECT_TRUE(ConnectionRefusal(writer).has_value());
  Connect();
  EXPECT_FALSE(ConnectionRefusal(writer).has_value());
}

TEST_F(DeviceCommandsTest, MouseAssignmentWritesOneFrameForEachButton) {
  struct Case {
    std::size_t button;
    double switchNumber;
    const char* frame;
    const char* line;
  };
  // The slot is (switch - 1) * 4, so switch 1 is 00, switch 2 is 04 and switch 4 is 0C; the byte
  // after FE differs by button.
  const Case cases[] = {
      {0, 1, "aa 02 00 FE 01 00 00", "成功在开关 < 1 > 写入鼠标 < 左键单击 > "},
      {1, 4, "aa 02 0C FE 04 00 00", "成功在开关 < 4 > 写入鼠标 < 中键单击 > "},
      {2, 2, "aa 02 04 FE 02 00 00", "成功在开关 < 2 > 写入鼠标 < 右键单击 > "},
  };
  Connect();
  for (const Case& c : cases) {
    const CommandResult result = AssignMouse(writer, c.switchNumber, keys::kMouseButtons[c.button]);
    EXPECT_THAT(Shown(result), ElementsAre(ShownFrame{c.frame, true})) << c.line;
    EXPECT_THAT(Rendered(result), ElementsAre(c.line));
  }
  // Switch 4 was written last into record 3, and its command byte 0x02 is the one mouse frames
  // carry.
  EXPECT_EQ(footSwitch.model().command(3), 0x02);
  EXPECT_EQ(footSwitch.model().record(3), (Record{0xFE, 0x04, 0x00, 0x00}));
  // Mouse assignment never pauses.
  EXPECT_THAT(pauses, IsEmpty());
}

TEST_F(DeviceCommandsTest, MouseAssignmentToAnInvalidSwitchWritesNothing) {
  Connect();
  // NaN is refused like infinity, before anything is written.
  const CommandResult result = AssignMouse(writer, std::nan(""), keys::kMouseButtons[0]);
  EXPECT_THAT(result.frames, IsEmpty());
  EXPECT_THAT(port.writes(), IsEmpty());
  EXPECT_THAT(Rendered(result), ElementsAre("写入失败，开关选择无效。"));
}

TEST_F(DeviceCommandsTest, PlaybackFramesAndTheirLines) {
  Connect();
  const CommandResult powerOn = SetPowerOnRun(writer, true, false);
  EXPECT_THAT(Shown(powerOn), ElementsAre(ShownFrame{"AA 01 7C 79 00 00 00", true}));
  EXPECT_THAT(Rendered(powerOn), ElementsAre("键鼠控制器上电自动运行存储的键值！"));

  const CommandResult noPowerOn = SetPowerOnRun(writer, false, true);
  EXPECT_THAT(FrameTexts(noPowerOn), ElementsAre("AA 01 7C 00 01 00 00"));
  EXPECT_THAT(Rendered(noPowerOn), ElementsAre("键鼠控制器上电不自动运行！"));

  const CommandResult loop = SetPlayMode(writer, true, true);
  EXPECT_THAT(FrameTexts(loop), ElementsAre("AA 01 7C 79 01 00 00"));
  EXPECT_THAT(Rendered(loop), ElementsAre("循环播放！"));

  const CommandResult single = SetPlayMode(writer, false, false);
  EXPECT_THAT(FrameTexts(single), ElementsAre("AA 01 7C 00 00 00 00"));
  EXPECT_THAT(Rendered(single), ElementsAre("单次播放！"));
  // SetPlayMode writes record 31, the same record as SetPowerOnRun and the delay frame, so the
  // last call here leaves it all zero.
  EXPECT_EQ(footSwitch.model().record(31), (Record{0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DeviceCommandsTest, ClearingWritesAll32RecordsInOrderWithoutPauses) {
  Connect();
  // A key is stored first so the clearing has a record to overwrite.
  AssignKey(writer, sleep, {1, 0, 0x04, "A", {}});
  pauses.clear();

  // ClearAllRecords writes FF FF FF FF to each slot from 00 to 7C in steps of 4, so frames[5] is
  // slot 0x14.
  const CommandResult result = ClearAllRecords(writer);

  ASSERT_EQ(result.frames.size(), 32u);
  EXPECT_EQ(device::FrameText(result.frames.front().frame), "AA 01 00 FF FF FF FF");
  EXPECT_EQ(device::FrameText(result.frames[5].frame), "AA 01 14 FF FF FF FF");
  EXPECT_EQ(device::FrameText(result.frames.back().frame), "AA 01 7C FF FF FF FF");
  EXPECT_TRUE(result.AllWritten());
  for (std::size_t record = 0; record < 32; ++record) {
    EXPECT_EQ(footSwitch.model().record(record), (Record{0xFF, 0xFF, 0xFF, 0xFF})) << record;
  }
  EXPECT_THAT(pauses, IsEmpty());
  EXPECT_THAT(Rendered(result), ElementsAre("已清空设备所有键值!"));
}

TEST_F(DeviceCommandsTest, RawFrameGoesOutAsGivenAndIsLoggedWithItsText) {
  Connect();
  const CommandResult result = WriteRawFrame(writer, kRawFrame);
  EXPECT_THAT(Shown(result), ElementsAre(ShownFrame{"AA 01 08 00 3C 00 00", true}));
  EXPECT_EQ(footSwitch.model().record(2), (Record{0x00, 0x3C, 0x00, 0x00}));
  EXPECT_THAT(Rendered(result), ElementsAre("写入数据：AA 01 08 00 3C 00 00"));
}

// The manual write logs the frame box's text as it stands, however typed.
TEST(RawFrameLine, QuotesTheTextAsTyped) {
  EXPECT_EQ(Render(RawFrameLine("aa 01 08 00 3c 00 00", true)), "写入数据：aa 01 08 00 3c 00 00");
  EXPECT_EQ(Render(RawFrameLine("", true)), "写入数据：");
  EXPECT_EQ(Render(RawFrameLine("a a0 1", false)), "写入数据失败：a a0 1，请重新插拔设备后再试。");
}

// Each frame's result is its own report's.
TEST_F(DeviceCommandsTest, WritesThatFailAreReportedFrameByFrame) {
  Connect();
  // The device was already found, so only the writes fail, not the connection.
  port.interfaceAt(footSwitch.vendorPath()).writesFail = true;

  const CommandResult key = AssignKey(writer, sleep, {1, kRightAlt, 0x04, "A", {.delay = 10}});
  EXPECT_THAT(Shown(key),
              ElementsAre(ShownFrame{"aa 01 00 40 04 00 00", false}, ShownFrame{"AA 01 7C 79 01 00 0A", false},
                          ShownFrame{"AA 01 78 79 01 00 00", false}));
  EXPECT_EQ(key.UnwrittenCount(), 3u);
  // Pauses still happen between frames even when every write fails.
  EXPECT_THAT(pauses, ElementsAre(50, 50));
  // The delay line still appears, and the success line is replaced by a failure line naming switch
  // 1 and the keys.
  EXPECT_THAT(Rendered(key), ElementsAre("按键延时响应时间：10 ms",
                                         "写入失败，开关 <1> 中的< Alt_R + A >未能保存，请重新插拔设备后再试。"));

  const CommandResult clear = ClearAllRecords(writer);
  EXPECT_EQ(clear.frames.size(), 32u);
  EXPECT_EQ(clear.UnwrittenCount(), 32u);
  // Record 0 keeps its zeros because none of the clearing frames arrived.
  EXPECT_EQ(footSwitch.model().record(0), (Record{0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DeviceCommandsTest, AWriteThatFailsMidwayMarksOnlyTheFramesFromThereOn) {
  Connect();
  // The interface takes one report, so only the key frame goes out.
  port.interfaceAt(footSwitch.vendorPath()).reportsBeforeFailing = 1;
  const CommandResult key = AssignKey(writer, sleep, {3, 0, 0x3A, "F1", {}});
  EXPECT_THAT(Shown(key),
              ElementsAre(ShownFrame{"aa 01 08 00 3A 00 00", true}, ShownFrame{"AA 01 7C 79 01 00 00", false},
                          ShownFrame{"AA 01 78 79 01 00 00", false}));
  EXPECT_FALSE(key.AllWritten());
  EXPECT_EQ(footSwitch.model().record(2), (Record{0x00, 0x3A, 0x00, 0x00}));

  // The limit counts every report the interface has taken; one went to the key frame above, so 30
  // of the 32 clearing frames are taken and 2 are not.
  port.interfaceAt(footSwitch.vendorPath()).reportsBeforeFailing = 1 + 30;
  EXPECT_EQ(ClearAllRecords(writer).UnwrittenCount(), 2u);
}

// A switch whose writes fail, or that stops taking reports after a few (as
// when it is pulled out, or stalls), in a fresh connection for each case.
struct ConnectedSwitch {
  explicit ConnectedSwitch(std::optional<std::size_t> reportsBeforeFailing) {
    link.SetWantedIds("2704", "2018");
    footSwitch.PlugInto(port);
    testing::FakeInterface& vendor = port.interfaceAt(footSwitch.vendorPath());
    // nullopt makes every write fail; a number lets that many reports through and fails the writes
    // after them.
    vendor.writesFail = !reportsBeforeFailing;
    vendor.reportsBeforeFailing = reportsBeforeFailing;
    // FindDevice runs after the interface is configured; the caller checks found before using the
    // writer.
    found = link.FindDevice();
  }
  testing::FakeHidPort port;
  testing::SimulatedFootSwitch footSwitch;
  hid::DeviceLink link{port, nullptr};
  LinkFrameWriter writer{link};
  bool found = false;
};

TEST_F(DeviceCommandsTest, AFrameNotWrittenAddsOrTurnsTheSuccessLineIntoAFailureLine) {
  constexpr auto kAllFail = std::nullopt;
  const char* const keyDelayNotStored = "写入失败，按键延时和长按设置未能保存，请重新插拔设备后再试。";
  const char* const playbackNotStored = "写入失败，播放方式和上电运行设置未能保存，请重新插拔设备后再试。";
  struct Case {
    const char* what;
    std::optional<std::size_t> reportsBeforeFailing;
    std::function<CommandResult(FrameWriter&, const Sleeper&)> run;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"key, no frame written",
       kAllFail,
       [](FrameWriter& w, const Sleeper& s) {
         // Switch 100000 passes the switch check, so only the writes fail.
         return AssignKey(w, s, {100000, kLeftCtrl, 0x3A, "F1", {.delay = 300}});
       },
       {"按键延时响应时间：300 ms", "写入失败，开关 <100000> 中的< Ctrl + F1 >未能保存，请重新插拔设备后再试。"}},
      {"key stored, its delay frame not",
       1,
       [](FrameWriter& w, const Sleeper& s) {
         // With one report allowed the key frame is taken and the delay frame is not.
         return AssignKey(w, s, {2, 0, 0x3A, "F1", {}});
       },
       {"成功在开关 <2> 中写入< F1 >", keyDelayNotStored}},
      {"key stored, its long-press frame not",
       2,
       [](FrameWriter& w, const Sleeper& s) {
         // With two reports allowed the delay frame is taken and only the long-press frame fails,
         // yet the same line as the case before is expected.
         return AssignKey(w, s, {2, 0, 0x3A, "F1", {}});
       },
       {"成功在开关 <2> 中写入< F1 >", keyDelayNotStored}},
      {"mouse",
       kAllFail,
       [](FrameWriter& w, const Sleeper&) { return AssignMouse(w, 4, keys::kMouseButtons[1]); },
       {"写入失败，开关 < 4 > 的鼠标 < 中键单击 > 未能保存，请重新插拔设备后再试。"}},
      {"mouse, right button",
       kAllFail,
       [](FrameWriter& w, const Sleeper&) { return AssignMouse(w, 2, keys::kMouseButtons[2]); },
       {"写入失败，开关 < 2 > 的鼠标 < 右键单击 > 未能保存，请重新插拔设备后再试。"}},
      {"key delay, its long-press frame not written",
       1,
       [](FrameWriter& w, const Sleeper& s) {
         // With one report allowed the delay frame is taken and the long-press frame is not.
         return SetKeyDelay(w, s, {300, false});
       },
       {"按键延时响应时间：300 ms", keyDelayNotStored}},
      {"key delay of 0",
       kAllFail,
       [](FrameWriter& w, const Sleeper& s) {
         // A delay of 0 has no delay line, so the failure line is the only line.
         return SetKeyDelay(w, s, {0, true});
       },
       {keyDelayNotStored}},
      {"power-on",
       kAllFail,
       [](FrameWriter& w, const Sleeper&) { return SetPowerOnRun(w, true, true); },
       {"键鼠控制器上电自动运行存储的键值！", playbackNotStored}},
      {"play mode",
       kAllFail,
       [](FrameWriter& w, const Sleeper&) { return SetPlayMode(w, false, false); },
       {"单次播放！", playbackNotStored}},
      {"clearing, every record",
       kAllFail,
       [](FrameWriter& w, const Sleeper&) { return ClearAllRecords(w); },
       {"写入失败，设备共 32 条键值记录，其中 32 条未能清空，请重新插拔设备后再试。"}},
      {"clearing, the last record",
       31,
       [](FrameWriter& w, const Sleeper&) { return ClearAllRecords(w); },
       {"写入失败，设备共 32 条键值记录，其中 1 条未能清空，请重新插拔设备后再试。"}},
      {"raw frame",
       kAllFail,
       [](FrameWriter& w, const Sleeper&) { return WriteRawFrame(w, kRawFrame); },
       {"写入数据失败：AA 01 08 00 3C 00 00，请重新插拔设备后再试。"}},
  };
  for (const Case& c : cases) {
    // Each case builds a fresh connection, so a failure limit from one case does not carry into
    // the next.
    ConnectedSwitch device{c.reportsBeforeFailing};
    ASSERT_TRUE(device.found) << c.what;
    const CommandResult result = c.run(device.writer, sleep);
    EXPECT_FALSE(result.AllWritten()) << c.what;
    // ElementsAreArray compares the whole list in order, so an extra line or a wrong order fails.
    EXPECT_THAT(Rendered(result), ElementsAreArray(c.lines)) << c.what;
  }
}

TEST_F(DeviceCommandsTest, SwitchNumbersAreLoggedWithoutAnExponent) {
  Connect();
  // 100000 must be logged in plain digits, not in exponent form.
  EXPECT_THAT(Rendered(AssignKey(writer, sleep, {100000, 0, 0x3A, "F1", {}})),
              ElementsAre("成功在开关 <100000> 中写入< F1 >"));
  EXPECT_THAT(Rendered(AssignMouse(writer, 1e6, keys::kMouseButtons[0])),
              ElementsAre("成功在开关 < 1000000 > 写入鼠标 < 左键单击 > "));
}

TEST_F(DeviceCommandsTest, WithoutTheDeviceEveryFrameIsComposedButNoneWritten) {
  // Mouse, playback, clearing and the raw write have no guard: their frames
  // are composed and each says it was not written.
  EXPECT_THAT(Shown(AssignMouse(writer, 1, keys::kMouseButtons[0])),
              ElementsAre(ShownFrame{"aa 02 00 FE 01 00 00", false}));
  // All 32 clearing frames are composed and none is written.
  EXPECT_EQ(ClearAllRecords(writer).UnwrittenCount(), 32u);
  EXPECT_THAT(Shown(WriteRawFrame(writer, kRawFrame)), ElementsAre(ShownFrame{"AA 01 08 00 3C 00 00", false}));
  // The port saw no write at all, even though frames were composed.
  EXPECT_THAT(port.writes(), IsEmpty());
}

}  // namespace
}  // namespace kestrova::commands
