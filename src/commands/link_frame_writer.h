// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/frame_writer.h"
#include "hid/device_link.h"

namespace kestrova::commands {

// Frames straight to the device over its link.
class LinkFrameWriter final : public FrameWriter {
 public:
  explicit LinkFrameWriter(hid::DeviceLink& link) : link_(link) {}

  bool DeviceKnown() const override;
  bool WriteFrame(const device::Frame& frame) override;

 private:
  hid::DeviceLink& link_;
};

}  // namespace kestrova::commands
