/*
 * Turns each command-line device command into a fixed sequence of frame texts and sends them
 * through a FrameLink, recording every text with whether its write went out. Send is the one place
 * a write happens, and the command functions call it in a set order, pausing 50 ms between the
 * frames of a key assignment or delay setting. AssignKey reuses SetKeyDelay, so assigning a key
 * always sends three frames: key, delay, long press. A failed write does not stop the later frames
 * here; the returned list carries each outcome back to the caller.
 */
#include "cli/device_commands.h"

#include "keys/key_frame.h"
#include "keys/mouse_buttons.h"
#include "settings/clearing.h"
#include "settings/key_delay.h"
#include "settings/playback.h"

namespace kestrova::cli {
namespace {

// Time the calling thread waits between consecutive frames of one command, e.g. between the key
// frame and the delay frame.
constexpr int kPauseBetweenFramesMs = 50;

// The write result is taken before the text is moved into the list, so write sees the full string.
void Send(const FrameLink& link, std::string text, std::vector<SentFrame>& sent) {
  const bool written = link.write(text);
  sent.push_back({std::move(text), written});
}

}  // namespace

// Two frames, key delay first, then long press, with one pause between them.
std::vector<SentFrame> SetKeyDelay(const FrameLink& link, std::uint16_t delayMilliseconds, bool longPress) {
  std::vector<SentFrame> sent;
  Send(link, settings::KeyDelayFrameText(delayMilliseconds), sent);
  link.pause(kPauseBetweenFramesMs);
  Send(link, settings::LongPressFrameText(longPress), sent);
  return sent;
}

std::vector<SentFrame> AssignKey(const FrameLink& link, int switchNumber, const KeyShortcut& key,
                                 std::uint16_t delayMilliseconds, bool longPress) {
  std::vector<SentFrame> sent;
  // The usage goes out as decimal text from std::to_string, e.g. 58 becomes "58".
  Send(link, *keys::KeyFrameText(switchNumber, key.modifiers, std::to_string(key.usage)), sent);
  link.pause(kPauseBetweenFramesMs);
  // The delay and long-press frames follow the key frame, giving key, pause, delay, pause, long
  // press.
  for (SentFrame& frame : SetKeyDelay(link, delayMilliseconds, longPress)) sent.push_back(std::move(frame));
  return sent;
}

std::vector<SentFrame> AssignMouse(const FrameLink& link, int switchNumber, const MouseShortcut& mouse) {
  std::vector<SentFrame> sent;
  // at() looks the button up and throws for a button it does not hold, so nothing is sent in that
  // case.
  Send(link, *keys::MouseFrameText(switchNumber, keys::kMouseButtons.at(mouse.button).code), sent);
  return sent;
}

std::vector<SentFrame> SetPlayback(const FrameLink& link, bool loopPlay, bool powerOnRun) {
  std::vector<SentFrame> sent;
  // PlaybackFrameText takes power-on first and loop second, the reverse of this function's
  // parameters.
  Send(link, settings::PlaybackFrameText(powerOnRun, loopPlay), sent);
  return sent;
}

std::vector<SentFrame> ClearDevice(const FrameLink& link) {
  std::vector<SentFrame> sent;
  // One clear frame per record, from 0 to kRecordCount - 1, sent back to back with no pause.
  for (int record = 0; record < settings::kRecordCount; ++record) Send(link, settings::ClearFrameText(record), sent);
  return sent;
}

// The text is sent exactly as given, without parsing or checking.
std::vector<SentFrame> WriteRawFrame(const FrameLink& link, std::string_view frameText) {
  std::vector<SentFrame> sent;
  Send(link, std::string(frameText), sent);
  return sent;
}

}  // namespace kestrova::cli
