// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/device_commands.h"

#include "keys/key_frame.h"
#include "keys/mouse_buttons.h"
#include "settings/clearing.h"
#include "settings/key_delay.h"
#include "settings/playback.h"

namespace kestrova::commands {
namespace {

// The texts below are string constants over literals, so data() ends in NUL.
LogText Line(std::string_view source) { return {"StatusLog", source.data(), {}}; }

void Write(FrameWriter& writer, CommandResult& result, const device::Frame& frame) {
  const bool written = writer.WriteFrame(frame);
  result.frames.push_back({frame, written});
}

// Everything of SetKeyDelay after its guard, so a key assignment that has
// passed the guard does not ask again.
void WriteKeyDelay(FrameWriter& writer, const Sleeper& sleep, const KeyDelaySettings& settings, CommandResult& result) {
  const double delay = settings::KeyDelayMilliseconds(settings.delay);
  Write(writer, result, settings::KeyDelayFrame(delay));
  if (settings::ShouldLogKeyDelay(settings.delay)) result.log.push_back(settings::KeyDelayLog(delay));
  sleep(kPauseBetweenFramesMs);
  Write(writer, result, settings::LongPressFrame(settings.longPress));
}

// In place of a success line when a frame did not go out: what was not
// stored, and what to do about it.
LogText KeyNotStoredLine(double switchNumber, std::uint8_t modifierMask, const std::string& caption) {
  // The key's own line, as a success would log it, names the switch and the key.
  LogText success = keys::KeyAssignedLog(switchNumber, modifierMask, caption);
  return {"StatusLog", KESTROVA_TR_NOOP("StatusLog", "写入失败，开关 <%1> 中的< %2 >未能保存，请重新插拔设备后再试。"),
          std::move(success.args)};
}

constexpr const char* kKeyDelayNotStored =
    KESTROVA_TR_NOOP("StatusLog", "写入失败，按键延时和长按设置未能保存，请重新插拔设备后再试。");
constexpr const char* kPlaybackNotStored =
    KESTROVA_TR_NOOP("StatusLog", "写入失败，播放方式和上电运行设置未能保存，请重新插拔设备后再试。");

LogText RecordsNotClearedLine(std::size_t unwritten) {
  return {"StatusLog",
          KESTROVA_TR_NOOP("StatusLog", "写入失败，设备共 %2 条键值记录，其中 %1 条未能清空，请重新插拔设备后再试。"),
          {std::to_string(unwritten), std::to_string(device::kRecordCount)}};
}

CommandResult Refused(LogText why) {
  CommandResult result;
  result.log.push_back(std::move(why));
  return result;
}

}  // namespace

std::optional<LogText> ConnectionRefusal(const FrameWriter& writer) {
  if (writer.DeviceKnown()) return std::nullopt;
  return Line(keys::kNotConnectedMessage);
}

CommandResult AssignKey(FrameWriter& writer, const Sleeper& sleep, const KeyAssignment& assignment) {
  if (auto refusal = ConnectionRefusal(writer)) return Refused(std::move(*refusal));
  const auto keyFrame = assignment.usage
                            ? keys::KeyFrame(assignment.switchNumber, assignment.modifierMask, *assignment.usage)
                            : std::nullopt;
  // Nothing is written rather than a frame for the wrong slot or key.
  if (!keyFrame) return Refused(Line(keys::KeyFrameRefusal(assignment.switchNumber)));
  CommandResult result;
  Write(writer, result, *keyFrame);
  sleep(kPauseBetweenFramesMs);
  WriteKeyDelay(writer, sleep, assignment.delay, result);
  if (!result.frames.front().written) {
    result.log.push_back(KeyNotStoredLine(assignment.switchNumber, assignment.modifierMask, assignment.caption));
    return result;
  }
  result.log.push_back(keys::KeyAssignedLog(assignment.switchNumber, assignment.modifierMask, assignment.caption));
  // The key is stored; when a later frame did not go out, its delay and
  // long-press settings are not, and the log says that too.
  if (!result.AllWritten()) result.log.push_back(Line(kKeyDelayNotStored));
  return result;
}

CommandResult AssignMouse(FrameWriter& writer, double switchNumber, const keys::MouseButton& button) {
  const auto frame = keys::MouseFrame(switchNumber, button.bit);
  if (!frame) return Refused(Line(keys::kInvalidSwitchMessage));
  CommandResult result;
  Write(writer, result, *frame);
  result.log.push_back(keys::MouseAssignedLog(switchNumber, button, result.AllWritten()));
  return result;
}

CommandResult SetKeyDelay(FrameWriter& writer, const Sleeper& sleep, const KeyDelaySettings& settings) {
  if (auto refusal = ConnectionRefusal(writer)) return Refused(std::move(*refusal));
  CommandResult result;
  WriteKeyDelay(writer, sleep, settings, result);
  // The delay line reports the value chosen; this one, that it was not stored.
  if (!result.AllWritten()) result.log.push_back(Line(kKeyDelayNotStored));
  return result;
}

CommandResult SetPowerOnRun(FrameWriter& writer, bool powerOnRun, bool loopPlay) {
  CommandResult result;
  // The line reports the choice; it is logged before the frame is written.
  result.log.push_back(Line(powerOnRun ? settings::kPowerOnRunMessage : settings::kNoPowerOnRunMessage));
  Write(writer, result, settings::PlaybackFrame(powerOnRun, loopPlay));
  if (!result.AllWritten()) result.log.push_back(Line(kPlaybackNotStored));
  return result;
}

CommandResult SetPlayMode(FrameWriter& writer, bool powerOnRun, bool loopPlay) {
  CommandResult result;
  Write(writer, result, settings::PlaybackFrame(powerOnRun, loopPlay));
  result.log.push_back(Line(loopPlay ? settings::kLoopPlayMessage : settings::kSinglePlayMessage));
  if (!result.AllWritten()) result.log.push_back(Line(kPlaybackNotStored));
  return result;
}

CommandResult ClearAllRecords(FrameWriter& writer) {
  CommandResult result;
  for (std::size_t record = 0; record < device::kRecordCount; ++record) {
    Write(writer, result, settings::ClearFrame(record));
  }
  result.log.push_back(result.AllWritten() ? Line(settings::kClearedMessage)
                                           : RecordsNotClearedLine(result.UnwrittenCount()));
  return result;
}

LogText RawFrameLine(std::string_view frameText, bool written) {
  if (written) return {"StatusLog", KESTROVA_TR_NOOP("StatusLog", "写入数据：%1"), {std::string(frameText)}};
  return {
      "StatusLog", KESTROVA_TR_NOOP("StatusLog", "写入数据失败：%1，请重新插拔设备后再试。"), {std::string(frameText)}};
}

CommandResult WriteRawFrame(FrameWriter& writer, const device::Frame& frame) {
  CommandResult result;
  Write(writer, result, frame);
  result.log.push_back(RawFrameLine(device::FrameText(frame), result.AllWritten()));
  return result;
}

}  // namespace kestrova::commands
