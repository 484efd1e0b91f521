#include "cli/profile_writer.h"

#include <type_traits>
#include <variant>

#include "settings/settings_record.h"

namespace kestrova::cli {
namespace {

constexpr int kPauseBetweenCommandsMs = 50;

void Append(std::vector<SentFrame>& all, std::vector<SentFrame> more) {
  for (SentFrame& frame : more) all.push_back(std::move(frame));
}

}  // namespace

std::vector<SentFrame> ApplyProfile(const FrameLink& link, const Profile& profile) {
  std::vector<SentFrame> sent = ClearDevice(link);
  bool delayWritten = false;
  for (std::size_t index = 0; index < profile.switches.size(); ++index) {
    const auto& shortcut = profile.switches[index];
    if (!shortcut) continue;
    link.pause(kPauseBetweenCommandsMs);
    const int switchNumber = static_cast<int>(index) + 1;
    if (const auto* key = std::get_if<KeyShortcut>(&*shortcut)) {
      Append(sent, AssignKey(link, switchNumber, *key, profile.delayMilliseconds, profile.longPress));
      delayWritten = true;
    } else {
      Append(sent, AssignMouse(link, switchNumber, std::get<MouseShortcut>(*shortcut)));
    }
  }
  if (!delayWritten) {
    link.pause(kPauseBetweenCommandsMs);
    Append(sent, SetKeyDelay(link, profile.delayMilliseconds, profile.longPress));
  }
  const bool loopPlay = profile.playMode == PlayMode::Loop;
  if (!loopPlay || !profile.powerOnRun) {
    link.pause(kPauseBetweenCommandsMs);
    Append(sent, WriteRawFrame(
                     link, settings::SettingsRecordFrameText(profile.powerOnRun, loopPlay, profile.delayMilliseconds)));
  }
  return sent;
}

}  // namespace kestrova::cli
