// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "device/frame.h"

namespace kestrova::commands {

// Where a command's frames go. The window shows each frame in its frame box
// and sends it; the command-line tool sends it straight to the device or,
// in a dry run, prints it.
class FrameWriter {
 public:
  virtual ~FrameWriter() = default;

  // True once the device has been found. Before that, the commands that
  // need the device write nothing and log the connection guard's line.
  virtual bool DeviceKnown() const = 0;
  // Sends one frame as an output report; true when it went out.
  virtual bool WriteFrame(const device::Frame& frame) = 0;
};

// Waits the given number of milliseconds between two frames.
using Sleeper = std::function<void(int milliseconds)>;

}  // namespace kestrova::commands
