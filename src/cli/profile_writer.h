// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "cli/profile.h"
#include "cli/shortcut.h"
#include "commands/command_result.h"
#include "commands/device_commands.h"
#include "commands/frame_writer.h"

namespace kestrova::cli {

// What the key assignment command takes for a switch (1 to 4), a key
// shortcut, and the delay and long press written with it.
commands::KeyAssignment KeyAssignmentFor(int switchNumber, const KeyShortcut& key, std::uint16_t delayMilliseconds,
                                         bool longPress);

// Writes a whole profile so that the device holds exactly what it says:
//  1. clears the device (every record FF), so a switch the profile leaves
//     out holds nothing afterwards;
//  2. assigns switches 1 to 4 in order, as the assign command does, each
//     key assignment with the profile's delay and long press;
//  3. writes the delay and long press when no key assignment did;
//  4. when the play mode or power-on run differ from what the key-delay
//     frame carries (loop play, power-on run), writes the 7C record once
//     more with all four bytes: power-on run, play mode and the delay.
// The steps are separated by the same pause the commands keep between frames.
commands::CommandResult ApplyProfile(commands::FrameWriter& writer, const commands::Sleeper& sleep,
                                     const Profile& profile);

}  // namespace kestrova::cli
