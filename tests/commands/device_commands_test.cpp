#include "commands/device_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

constexpr std::uint8_t kLeftCtrl = 0x01;
constexpr std::uint8_t kRightAlt = 0x40;

// The commands over a device link to the simulated foot switch on the fake
// port, with a sleeper that records its pauses.
class DeviceCommandsTest : public ::testing::Test {
 protected:
  DeviceCommandsTest() { link.SetWantedIds("2704", "2018"); }

  void Connect() {
    footSwitch.PlugInto(port);
    ASSERT_TRUE(link.FindTheHid());
  }

  // The log lines as the core renders them.
  static std::vector<std::string> Rendered(const CommandResult& result) {
    std::vector<std::string> lines;
    for (const LogText& line : result.log) lines.push_back(Render(line));
    return lines;
  }

  static std::vector<std::string> FrameTexts(const CommandResult& result) {
    std::vector<std::string> texts;
    for (const WrittenFrame& frame : result.frames) texts.push_back(frame.text);
    return texts;
  }

  testing::FakeHidPort port;
  testing::SimulatedFootSwitch footSwitch;
  hid::DeviceLink link{port, nullptr};
  LinkFrameWriter writer{link};
  std::vector<int> pauses;
  Sleeper sleep = [this](int ms) { pauses.push_back(ms); };
};

TEST_F(DeviceCommandsTest, KeyAssignmentWritesKeyDelayAndLongPressFramesWithPausesBetween) {
  Connect();

  const CommandResult result =
      AssignKey(writer, sleep, {2, kLeftCtrl, std::string("58"), "F1", {.delay = 300, .longPress = true}});

  EXPECT_THAT(result.frames,
              ElementsAre(WrittenFrame{"aa 01 04 01 3A 00 00", true}, WrittenFrame{"AA 01 7C 79 01 01 2C", true},
                          WrittenFrame{"AA 01 78 79 01 01 00", true}));
  EXPECT_THAT(pauses, ElementsAre(50, 50));
  EXPECT_THAT(Rendered(result), ElementsAre("按键延时响应时间：300 ms", "成功在开关 <2> 中写入< Ctrl + F1 >"));
  EXPECT_EQ(footSwitch.model().record(1), (Record{0x01, 0x3A, 0x00, 0x00}));
  EXPECT_EQ(footSwitch.model().record(31), (Record{0x79, 0x01, 0x01, 0x2C}));
  EXPECT_EQ(footSwitch.model().record(30), (Record{0x79, 0x01, 0x01, 0x00}));
}

TEST_F(DeviceCommandsTest, KeyAssignmentRefusalsWriteNothingAndSayWhy) {
  struct Case {
    const char* what;
    bool connected;
    double switchNumber;
    keys::KeyCodeValue keyCode;
    const char* line;
  };
  const Case cases[] = {
      {"device never found", false, 1, std::string("58"), "写入失败，请先连接。"},
      {"switch without an integer value", true, std::numeric_limits<double>::infinity(), std::string("58"),
       "写入失败，开关选择无效。"},
      {"key without a code", true, 1, std::string(""), "写入失败，该按键没有键值。"},
  };
  for (const Case& c : cases) {
    testing::FakeHidPort casePort;
    testing::SimulatedFootSwitch caseSwitch;
    hid::DeviceLink caseLink{casePort, nullptr};
    caseLink.SetWantedIds("2704", "2018");
    caseSwitch.PlugInto(casePort);
    if (c.connected) {
      ASSERT_TRUE(caseLink.FindTheHid()) << c.what;
    }
    LinkFrameWriter caseWriter{caseLink};
    pauses.clear();

    const CommandResult result = AssignKey(caseWriter, sleep, {c.switchNumber, 0, c.keyCode, "F1", {}});

    EXPECT_THAT(result.frames, IsEmpty()) << c.what;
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
    EXPECT_THAT(pauses, ElementsAre(50)) << c.delay;
    EXPECT_THAT(Rendered(result), ElementsAreArray(c.lines)) << c.delay;
  }
}

TEST_F(DeviceCommandsTest, KeyDelayBeforeTheDeviceWasFoundIsRefusedByTheSameGuard) {
  const CommandResult result = SetKeyDelay(writer, sleep, {300, true});
  EXPECT_THAT(result.frames, IsEmpty());
  EXPECT_THAT(pauses, IsEmpty());
  EXPECT_THAT(Rendered(result), ElementsAre("写入失败，请先连接。"));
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
  const Case cases[] = {
      {0, 1, "aa 02 00 FE 01 00 00", "成功在开关 < 1 > 写入鼠标 < 左键单击 > "},
      {1, 4, "aa 02 0C FE 04 00 00", "成功在开关 < 4 > 写入鼠标 < 中键单击 > "},
      {2, 2, "aa 02 04 FE 02 00 00", "成功在开关 < 2 > 写入鼠标 < 右键单击 > "},
  };
  Connect();
  for (const Case& c : cases) {
    const CommandResult result = AssignMouse(writer, c.switchNumber, keys::kMouseButtons[c.button]);
    EXPECT_THAT(result.frames, ElementsAre(WrittenFrame{c.frame, true})) << c.line;
    EXPECT_THAT(Rendered(result), ElementsAre(c.line));
  }
  EXPECT_EQ(footSwitch.model().command(3), 0x02);
  EXPECT_EQ(footSwitch.model().record(3), (Record{0xFE, 0x04, 0x00, 0x00}));
  EXPECT_THAT(pauses, IsEmpty());
}

TEST_F(DeviceCommandsTest, MouseAssignmentToAnInvalidSwitchWritesNothing) {
  Connect();
  const CommandResult result = AssignMouse(writer, std::nan(""), keys::kMouseButtons[0]);
  EXPECT_THAT(result.frames, IsEmpty());
  EXPECT_THAT(port.writes(), IsEmpty());
  EXPECT_THAT(Rendered(result), ElementsAre("写入失败，开关选择无效。"));
}

TEST_F(DeviceCommandsTest, PlaybackFramesAndTheirLines) {
  Connect();
  const CommandResult powerOn = SetPowerOnRun(writer, true, false);
  EXPECT_THAT(powerOn.frames, ElementsAre(WrittenFrame{"AA 01 7C 79 00 00 00", true}));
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
  EXPECT_EQ(footSwitch.model().record(31), (Record{0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DeviceCommandsTest, ClearingWritesAll32RecordsInOrderWithoutPauses) {
  Connect();
  AssignKey(writer, sleep, {1, 0, std::string("4"), "A", {}});
  pauses.clear();

  const CommandResult result = ClearAllRecords(writer);

  ASSERT_EQ(result.frames.size(), 32u);
  EXPECT_EQ(result.frames.front().text, "AA 01 00 FF FF FF FF");
  EXPECT_EQ(result.frames[5].text, "AA 01 14 FF FF FF FF");
  EXPECT_EQ(result.frames.back().text, "AA 01 7C FF FF FF FF");
  EXPECT_TRUE(result.AllWritten());
  for (std::size_t record = 0; record < 32; ++record) {
    EXPECT_EQ(footSwitch.model().record(record), (Record{0xFF, 0xFF, 0xFF, 0xFF})) << record;
  }
  EXPECT_THAT(pauses, IsEmpty());
  EXPECT_THAT(Rendered(result), ElementsAre("已清空设备所有键值!"));
}

TEST_F(DeviceCommandsTest, RawFrameGoesOutAsTypedAndIsLoggedWithItsText) {
  Connect();
  const CommandResult result = WriteRawFrame(writer, "aa 01 08 00 3c 00 00");
  EXPECT_THAT(result.frames, ElementsAre(WrittenFrame{"aa 01 08 00 3c 00 00", true}));
  EXPECT_EQ(footSwitch.model().record(2), (Record{0x00, 0x3C, 0x00, 0x00}));
  EXPECT_THAT(Rendered(result), ElementsAre("写入数据：aa 01 08 00 3c 00 00"));
}

// Each frame's result is its own report's: the lines stay as they are, the
// results tell which frames did not go out.
TEST_F(DeviceCommandsTest, WritesThatFailAreReportedFrameByFrame) {
  Connect();
  port.interfaceAt(footSwitch.vendorPath()).writesFail = true;

  const CommandResult key = AssignKey(writer, sleep, {1, kRightAlt, std::string("4"), "A", {.delay = 10}});
  EXPECT_THAT(key.frames,
              ElementsAre(WrittenFrame{"aa 01 00 40 04 00 00", false}, WrittenFrame{"AA 01 7C 79 01 00 0A", false},
                          WrittenFrame{"AA 01 78 79 01 00 00", false}));
  EXPECT_EQ(key.UnwrittenCount(), 3u);
  EXPECT_THAT(pauses, ElementsAre(50, 50));
  EXPECT_THAT(Rendered(key), ElementsAre("按键延时响应时间：10 ms", "成功在开关 <1> 中写入< Alt_R + A >"));

  const CommandResult clear = ClearAllRecords(writer);
  EXPECT_EQ(clear.frames.size(), 32u);
  EXPECT_EQ(clear.UnwrittenCount(), 32u);
  EXPECT_EQ(footSwitch.model().record(0), (Record{0x00, 0x00, 0x00, 0x00}));
}

// Stops the reports from reaching the switch after the first n frames, as
// a switch pulled out in the middle of a command does.
class FailingFromNthWriter final : public FrameWriter {
 public:
  FailingFromNthWriter(FrameWriter& inner, testing::FakeInterface& vendor, int n)
      : inner_(inner), vendor_(vendor), left_(n) {}
  bool DeviceKnown() const override { return inner_.DeviceKnown(); }
  bool WriteFrame(std::string_view frameText) override {
    if (left_-- == 0) vendor_.writesFail = true;
    return inner_.WriteFrame(frameText);
  }

 private:
  FrameWriter& inner_;
  testing::FakeInterface& vendor_;
  int left_;
};

TEST_F(DeviceCommandsTest, AWriteThatFailsMidwayMarksOnlyTheFramesFromThereOn) {
  Connect();
  FailingFromNthWriter failingAfterOne{writer, port.interfaceAt(footSwitch.vendorPath()), 1};
  const CommandResult key = AssignKey(failingAfterOne, sleep, {3, 0, std::string("58"), "F1", {}});
  EXPECT_THAT(key.frames,
              ElementsAre(WrittenFrame{"aa 01 08 00 3A 00 00", true}, WrittenFrame{"AA 01 7C 79 01 00 00", false},
                          WrittenFrame{"AA 01 78 79 01 00 00", false}));
  EXPECT_FALSE(key.AllWritten());
  EXPECT_EQ(footSwitch.model().record(2), (Record{0x00, 0x3A, 0x00, 0x00}));

  port.interfaceAt(footSwitch.vendorPath()).writesFail = false;
  FailingFromNthWriter failingAfter30{writer, port.interfaceAt(footSwitch.vendorPath()), 30};
  EXPECT_EQ(ClearAllRecords(failingAfter30).UnwrittenCount(), 2u);
}

TEST_F(DeviceCommandsTest, WithoutTheDeviceEveryFrameIsComposedButNoneWritten) {
  // Mouse, playback, clearing and the raw write have no guard: their frames
  // are composed and each says it was not written.
  EXPECT_THAT(AssignMouse(writer, 1, keys::kMouseButtons[0]).frames,
              ElementsAre(WrittenFrame{"aa 02 00 FE 01 00 00", false}));
  EXPECT_EQ(ClearAllRecords(writer).UnwrittenCount(), 32u);
  EXPECT_THAT(WriteRawFrame(writer, "AA").frames, ElementsAre(WrittenFrame{"AA", false}));
  EXPECT_THAT(port.writes(), IsEmpty());
}

}  // namespace
}  // namespace kestrova::commands
