// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string_view>

#include "commands/frame_writer.h"

namespace kestrova::cli {

// --dry-run: each frame printed on its own line instead of written.
class PrintingFrameWriter final : public commands::FrameWriter {
 public:
  explicit PrintingFrameWriter(std::ostream& out) : out_(out) {}

  bool DeviceKnown() const override { return true; }
  bool WriteFrame(const device::Frame& frame) override;

 private:
  std::ostream& out_;
};

// Writes to the device until a write fails; after that the device is most
// likely gone, and the rest of the command is not sent.
class StopAfterFailureWriter final : public commands::FrameWriter {
 public:
  explicit StopAfterFailureWriter(commands::FrameWriter& device) : device_(device) {}

  bool DeviceKnown() const override { return device_.DeviceKnown(); }
  bool WriteFrame(const device::Frame& frame) override;

 private:
  commands::FrameWriter& device_;
  bool failed_ = false;
};

}  // namespace kestrova::cli
