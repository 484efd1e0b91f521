// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/frame_writers.h"

#include "cli/frame_text.h"

namespace kestrova::cli {

bool PrintingFrameWriter::WriteFrame(std::string_view frameText) {
  out_ << PrintedFrame(frameText) << '\n';
  return true;
}

bool StopAfterFailureWriter::WriteFrame(std::string_view frameText) {
  failed_ = failed_ || !device_.WriteFrame(frameText);
  return !failed_;
}

}  // namespace kestrova::cli
