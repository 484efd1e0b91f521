// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_result.h"

#include <algorithm>

namespace kestrova::commands {

// With no frames the count is 0, so a command that composed nothing counts as all written.
bool CommandResult::AllWritten() const { return UnwrittenCount() == 0; }

std::size_t CommandResult::UnwrittenCount() const {
  return static_cast<std::size_t>(
      std::count_if(frames.begin(), frames.end(), [](const WrittenFrame& frame) { return !frame.written; }));
}

}  // namespace kestrova::commands
