#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/shortcut.h"

namespace kestrova::cli {

// How a command reaches the device: one frame text at a time (true when it
// went out), and a pause of the calling thread.
struct FrameLink {
  std::function<bool(std::string_view frameText)> write;
  std::function<void(int milliseconds)> pause;
};

struct SentFrame {
  std::string text;
  bool written = false;
};

// The device commands the command line offers, each the same frames and
// pauses as the window's. switchNumber is 1 to 4.
std::vector<SentFrame> AssignKey(const FrameLink& link, int switchNumber, const KeyShortcut& key,
                                 std::uint16_t delayMilliseconds, bool longPress);
std::vector<SentFrame> AssignMouse(const FrameLink& link, int switchNumber, const MouseShortcut& mouse);
std::vector<SentFrame> SetKeyDelay(const FrameLink& link, std::uint16_t delayMilliseconds, bool longPress);
std::vector<SentFrame> SetPlayback(const FrameLink& link, bool loopPlay, bool powerOnRun);
std::vector<SentFrame> ClearDevice(const FrameLink& link);
std::vector<SentFrame> WriteRawFrame(const FrameLink& link, std::string_view frameText);

}  // namespace kestrova::cli
