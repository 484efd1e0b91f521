#include "commands/device_commands.h"

#include "keys/key_frame.h"
#include "settings/clearing.h"
#include "settings/key_delay.h"
#include "settings/playback.h"

namespace kestrova::commands {
namespace {

// The texts below are string constants over literals, so data() ends in NUL.
LogText Line(std::string_view source) { return {"StatusLog", source.data(), {}}; }

void Write(FrameWriter& writer, CommandResult& result, std::string frameText) {
  const bool written = writer.WriteFrame(frameText);
  result.frames.push_back({std::move(frameText), written});
}

// Everything of SetKeyDelay after its guard, so a key assignment that has
// passed the guard does not ask again.
void WriteKeyDelay(FrameWriter& writer, const Sleeper& sleep, const KeyDelaySettings& settings, CommandResult& result) {
  const double delay = settings::KeyDelayMilliseconds(settings.delay);
  Write(writer, result, settings::KeyDelayFrameText(delay));
  if (settings::ShouldLogKeyDelay(settings.delay)) result.log.push_back(settings::KeyDelayLog(delay));
  sleep(kPauseBetweenFramesMs);
  Write(writer, result, settings::LongPressFrameText(settings.longPress));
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
  auto keyFrame = keys::KeyFrameText(assignment.switchNumber, assignment.modifierMask, assignment.keyCode);
  // Nothing is written rather than a frame for the wrong slot or key.
  if (!keyFrame) return Refused(Line(keys::KeyFrameRefusal(assignment.switchNumber)));
  CommandResult result;
  Write(writer, result, std::move(*keyFrame));
  sleep(kPauseBetweenFramesMs);
  WriteKeyDelay(writer, sleep, assignment.delay, result);
  result.log.push_back(keys::KeyAssignedLog(assignment.switchNumber, assignment.modifierMask, assignment.caption));
  return result;
}

CommandResult AssignMouse(FrameWriter& writer, double switchNumber, const keys::MouseButton& button) {
  auto frame = keys::MouseFrameText(switchNumber, button.code);
  if (!frame) return Refused(Line(keys::kInvalidSwitchMessage));
  CommandResult result;
  Write(writer, result, std::move(*frame));
  result.log.push_back(keys::MouseAssignedLog(switchNumber, button));
  return result;
}

CommandResult SetKeyDelay(FrameWriter& writer, const Sleeper& sleep, const KeyDelaySettings& settings) {
  if (auto refusal = ConnectionRefusal(writer)) return Refused(std::move(*refusal));
  CommandResult result;
  WriteKeyDelay(writer, sleep, settings, result);
  return result;
}

CommandResult SetPowerOnRun(FrameWriter& writer, bool powerOnRun, bool loopPlay) {
  CommandResult result;
  // The line reports the choice; it is logged before the frame is written.
  result.log.push_back(Line(powerOnRun ? settings::kPowerOnRunMessage : settings::kNoPowerOnRunMessage));
  Write(writer, result, settings::PlaybackFrameText(powerOnRun, loopPlay));
  return result;
}

CommandResult SetPlayMode(FrameWriter& writer, bool powerOnRun, bool loopPlay) {
  CommandResult result;
  Write(writer, result, settings::PlaybackFrameText(powerOnRun, loopPlay));
  result.log.push_back(Line(loopPlay ? settings::kLoopPlayMessage : settings::kSinglePlayMessage));
  return result;
}

CommandResult ClearAllRecords(FrameWriter& writer) {
  CommandResult result;
  for (int record = 0; record < settings::kRecordCount; ++record) {
    Write(writer, result, settings::ClearFrameText(record));
  }
  result.log.push_back(Line(settings::kClearedMessage));
  return result;
}

CommandResult WriteRawFrame(FrameWriter& writer, std::string_view frameText) {
  CommandResult result;
  Write(writer, result, std::string(frameText));
  result.log.push_back({"StatusLog", KESTROVA_TR_NOOP("StatusLog", "写入数据：%1"), {std::string(frameText)}});
  return result;
}

}  // namespace kestrova::commands
