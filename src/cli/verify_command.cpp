// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verify_command.h"

#include "cli/played_shortcut.h"
#include "cli/press_watch.h"
#include "cli/profile.h"
#include "keys/mouse_buttons.h"

namespace kestrova::cli {
namespace {

// The press a shortcut makes the switch play, to write both sides alike.
hid::Press PressOf(const Shortcut& shortcut) {
  // A mouse press has no modifiers or keys, only the button's bit, so both sides print the same
  // way through PlayedShortcutText.
  if (const auto* mouse = std::get_if<MouseShortcut>(&shortcut)) {
    return {0, {}, keys::kMouseButtons.at(mouse->button).bit};
  }
  const auto& key = std::get<KeyShortcut>(shortcut);
  // Usage 0 stands for modifiers alone, as PressPlays treats it.
  return {key.modifiers, key.usage == 0 ? std::vector<std::uint8_t>{} : std::vector{key.usage}, 0};
}

}  // namespace

int VerifyCommand(const std::string& profileFile, double timeoutSeconds, const DeviceChoice& device,
                  const CliEnvironment& env) {
  // A profile that cannot be read or parsed throws before the device is opened.
  const Profile profile = ReadProfileFile(profileFile);
  auto started = StartPressWatch(device, env);
  // The open failure was already reported on err; only its code is returned.
  if (const ExitStatus* failed = std::get_if<ExitStatus>(&started)) return ExitCode(*failed);
  PressWatch& watch = *std::get<std::unique_ptr<PressWatch>>(started);
  bool allMatch = true;
  for (std::size_t i = 0; i < profile.switches.size(); ++i) {
    // Switches the profile leaves out are not asked for. A profile with no switches prints only
    // the final line and exits as all matching.
    if (!profile.switches[i]) continue;
    const std::size_t number = i + 1;
    const std::string expected = PlayedShortcutText(PressOf(*profile.switches[i]));
    env.out << "press switch " << number << " now (" << timeoutSeconds << " s)" << std::endl;
    // Each switch gets the full timeout again, counted from its own prompt.
    auto next = watch.Next(DeadlineAfter(timeoutSeconds), env.err);
    if (const auto* end = std::get_if<PressWatch::End>(&next)) {
      // Ctrl+C ends the check at once with the same code as a difference, and no summary line is
      // printed.
      if (*end == PressWatch::End::Interrupted) return ExitCode(ExitStatus::WriteFailed);
      if (*end == PressWatch::End::Unplugged) {
        env.err << "kestrova-cli: the foot switch was unplugged\n";
        return ExitCode(ExitStatus::DeviceNotFound);
      }
      // Only a TimedOut end gets here: it counts as a difference, and the check moves on to the
      // next switch.
      env.out << "switch " << number << ": profile " << expected << ", played nothing within " << timeoutSeconds
              << " s: DIFFERS" << std::endl;
      allMatch = false;
      continue;
    }
    // Next returns an event only when its kind is Press, so its press is read directly.
    const hid::Press& press = std::get<hid::PlayedEvent>(next).press;
    // The verdict comes from PressPlays, not from comparing the two printed texts.
    const bool match = PressPlays(press, *profile.switches[i]);
    allMatch = allMatch && match;
    env.out << "switch " << number << ": profile " << expected << ", played " << PlayedShortcutText(press) << ": "
            << (match ? "match" : "DIFFERS") << std::endl;
  }
  env.out << (allMatch ? "the switch plays the profile" : "the switch does not play the profile") << std::endl;
  // A single difference or timeout anywhere makes the exit code WriteFailed's.
  return ExitCode(allMatch ? ExitStatus::Done : ExitStatus::WriteFailed);
}

}  // namespace kestrova::cli
