// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_switch_port.h"

namespace kestrova::hid::testing_linux {

// Lists at most one interface: the plugged path with the fixed IDs.
std::vector<HidInterface> FileSwitchPort::EnumerateInterfaces() {
  // An empty path means unplugged, so discovery finds nothing.
  if (path_.empty()) return {};
  return {HidInterface{path_, kIds, false}};
}

std::optional<DeviceIds> FileSwitchPort::ReadAttributes(const DeviceHandle& handle) {
  // A handle whose open failed gets nullopt rather than the fixed IDs, as the backend would
  // answer.
  if (!handle.valid()) return std::nullopt;
  return kIds;
}

std::optional<std::uint16_t> FileSwitchPort::ReadOutputReportLength(const DeviceHandle& handle) {
  if (!handle.valid()) return std::nullopt;
  return kOutputReportLength;
}

}  // namespace kestrova::hid::testing_linux
