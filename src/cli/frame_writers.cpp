// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/frame_writers.h"

#include "cli/frame_text.h"

namespace kestrova::cli {

bool PrintingFrameWriter::WriteFrame(const device::Frame& frame) {
  out_ << PrintedFrame(frame) << '\n';
  return true;
}

// Once a write fails, failed_ stays true and the || skips the device, so every later frame returns
// false unsent.
bool StopAfterFailureWriter::WriteFrame(const device::Frame& frame) {
  failed_ = failed_ || !device_.WriteFrame(frame);
  return !failed_;
}

}  // namespace kestrova::cli
