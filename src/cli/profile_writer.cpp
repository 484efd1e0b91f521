// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/profile_writer.h"

#include <utility>
#include <variant>

#include "keys/mouse_buttons.h"
#include "settings/settings_record.h"

namespace kestrova::cli {
namespace {

// Appends frames in order and moves the log lines, so the combined result reads in the order the
// steps ran.
void Append(commands::CommandResult& all, commands::CommandResult more) {
  all.frames.insert(all.frames.end(), more.frames.begin(), more.frames.end());
  for (LogText& line : more.log) all.log.push_back(std::move(line));
}

}  // namespace

// The delay is passed as a double of whole milliseconds, paired with the long-press flag.
commands::KeyAssignment KeyAssignmentFor(int switchNumber, const KeyShortcut& key, std::uint16_t delayMilliseconds,
                                         bool longPress) {
  commands::KeyAssignment assignment;
  assignment.switchNumber = switchNumber;
  assignment.modifierMask = key.modifiers;
  assignment.usage = key.usage;
  assignment.delay = {static_cast<double>(delayMilliseconds), longPress};
  return assignment;
}

commands::CommandResult ApplyProfile(commands::FrameWriter& writer, const commands::Sleeper& sleep,
                                     const Profile& profile) {
  // Clearing runs first, and its result collects every later step's frames and log.
  commands::CommandResult result = commands::ClearAllRecords(writer);
  bool delayWritten = false;
  for (std::size_t index = 0; index < profile.switches.size(); ++index) {
    const auto& shortcut = profile.switches[index];
    if (!shortcut) continue;
    // The pause comes before every assignment, including the first one right after the clear.
    sleep(commands::kPauseBetweenFramesMs);
    const int switchNumber = static_cast<int>(index) + 1;
    if (const auto* key = std::get_if<KeyShortcut>(&*shortcut)) {
      Append(result,
             commands::AssignKey(writer, sleep,
                                 KeyAssignmentFor(switchNumber, *key, profile.delayMilliseconds, profile.longPress)));
      // A key assignment writes the delay and long press, so the separate SetKeyDelay step below
      // is skipped. A mouse assignment does not count.
      delayWritten = true;
    } else {
      const auto& button = keys::kMouseButtons.at(std::get<MouseShortcut>(*shortcut).button);
      Append(result, commands::AssignMouse(writer, switchNumber, button));
    }
  }
  // A profile with only mouse shortcuts, or with no switches, gets its delay and long press
  // written here.
  if (!delayWritten) {
    sleep(commands::kPauseBetweenFramesMs);
    Append(result,
           commands::SetKeyDelay(writer, sleep, {static_cast<double>(profile.delayMilliseconds), profile.longPress}));
  }
  const bool loopPlay = profile.playMode == PlayMode::Loop;
  // With loop play and power-on run both on, the key-delay frame already carries them. The extra
  // settings record is written only when either one is off.
  if (!loopPlay || !profile.powerOnRun) {
    sleep(commands::kPauseBetweenFramesMs);
    Append(result, commands::WriteRawFrame(
                       writer, settings::SettingsRecordFrame(profile.powerOnRun, loopPlay, profile.delayMilliseconds)));
  }
  return result;
}

}  // namespace kestrova::cli
