// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/exit_status.h"
#include "commands/frame_writer.h"
#include "commands/link_frame_writer.h"
#include "hid/device_link.h"
#include "hid/foot_switch_ids.h"
#include "hid/hid_port.h"

namespace kestrova::cli {

// Which device the command line means: IDs as hexadecimal text, and
// optionally the one interface path to use.
struct DeviceChoice {
  std::string vendorText{hid::kFootSwitchVendorText};
  std::string productText{hid::kFootSwitchProductText};
  std::optional<std::string> path;
};

// The foot switch for one run of the program: found once, as the window
// finds it, then written to frame by frame.
class DeviceSession {
 public:
  DeviceSession(hid::HidPort& port, const DeviceChoice& choice);

  // One discovery run: Done when the device was found and opened,
  // AccessDenied when it is there but may not be opened, else DeviceNotFound.
  ExitStatus Open();
  // Frames to the device found by Open.
  commands::FrameWriter& writer() { return writer_; }

  hid::HidPort& port() { return *port_; }
  const std::string& path() const { return link_.interfacePath(); }

 private:
  std::unique_ptr<hid::HidPort> onePath_;
  hid::HidPort* port_;
  hid::DeviceLink link_;
  commands::LinkFrameWriter writer_;
};

}  // namespace kestrova::cli
