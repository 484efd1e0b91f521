// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "device/frame.h"
#include "text/log_text.h"

namespace kestrova::commands {

struct WrittenFrame {
  device::Frame frame;
  bool written = false;

  friend bool operator==(const WrittenFrame&, const WrittenFrame&) = default;
};

// What a command did: every frame it composed, in order, with whether its
// report went out, and the status-log lines it calls for, in order.
struct CommandResult {
  std::vector<WrittenFrame> frames;
  std::vector<LogText> log;

  // True when every frame composed was written (also when there was none).
  bool AllWritten() const;
  std::size_t UnwrittenCount() const;
};

}  // namespace kestrova::commands
