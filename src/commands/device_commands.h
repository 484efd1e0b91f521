// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands/command_result.h"
#include "commands/frame_writer.h"
#include "device/frame.h"
#include "keys/mouse_buttons.h"
#include "text/log_text.h"

namespace kestrova::commands {

// The pause between two frames of one command.
constexpr int kPauseBetweenFramesMs = 50;

// Switch numbers are the numeric value of the switch selector's text, as
// the window reads it; the frames take their slot from it unchanged.
//
// A line that says a write succeeded is logged only when every frame of the
// command went out; otherwise a failure line, saying what was not stored and
// asking to replug the switch, stands in its place. Lines that report a
// choice (the delay, playback and power-on) stay, and the failure line
// follows them.

struct KeyDelaySettings {
  // The numeric value of the delay text, before rounding: it is rounded and
  // kept to 16 bits for the frame, and logged only when above 0.
  double delay = 0;
  bool longPress = false;
};

struct KeyAssignment {
  double switchNumber = 1;
  std::uint8_t modifierMask = 0;
  std::optional<std::uint8_t> usage;  // none for a key without a code
  std::string caption;                // the key as the log names it ("F1")
  KeyDelaySettings delay;
};

// The connection guard's line when the device has never been found; nullopt
// when the device commands may run.
std::optional<LogText> ConnectionRefusal(const FrameWriter& writer);

// Key frame, pause, key delay and long press (SetKeyDelay), then the success
// line, or the key's failure line when the key frame did not go out; when
// only a later frame did not, the success line and then the key delay's
// failure line. Refuses with one line, writing nothing, before the device
// was found or when the switch or key gives no frame.
CommandResult AssignKey(FrameWriter& writer, const Sleeper& sleep, const KeyAssignment& assignment);

// One mouse frame, then its line; a switch number without a frame gets the
// invalid-switch line and nothing is written.
CommandResult AssignMouse(FrameWriter& writer, double switchNumber, const keys::MouseButton& button);

// Key-delay frame, the delay line when the delay is above 0, pause,
// long-press frame, and a failure line when either was not written. Guarded
// like AssignKey.
CommandResult SetKeyDelay(FrameWriter& writer, const Sleeper& sleep, const KeyDelaySettings& settings);

// The power-on toggle: its line, then the playback frame.
CommandResult SetPowerOnRun(FrameWriter& writer, bool powerOnRun, bool loopPlay);

// A play-mode option: the playback frame, then its line.
CommandResult SetPlayMode(FrameWriter& writer, bool powerOnRun, bool loopPlay);

// All 32 records cleared, then the cleared line, or one that counts the
// records not cleared.
CommandResult ClearAllRecords(FrameWriter& writer);

// "写入数据：" and the frame's text once it was written, or its failure line.
LogText RawFrameLine(std::string_view frameText, bool written);

// A frame as given (a raw frame, a whole settings record), then its line.
CommandResult WriteRawFrame(FrameWriter& writer, const device::Frame& frame);

}  // namespace kestrova::commands
