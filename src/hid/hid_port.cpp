// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/hid_port.h"

#include <utility>

namespace kestrova::hid {

// The moved-from handle is left with no port and native 0, so it counts as invalid and its
// destructor closes nothing.
DeviceHandle::DeviceHandle(DeviceHandle&& other) noexcept
    : port_(std::exchange(other.port_, nullptr)), native_(std::exchange(other.native_, 0)), failure_(other.failure_) {}

DeviceHandle& DeviceHandle::operator=(DeviceHandle&& other) noexcept {
  if (this != &other) {
    // The handle held before is closed first, so assigning over an open handle releases it rather
    // than dropping it.
    Close();
    port_ = std::exchange(other.port_, nullptr);
    native_ = std::exchange(other.native_, 0);
    failure_ = other.failure_;
  }
  return *this;
}

DeviceHandle::~DeviceHandle() { Close(); }

bool DeviceHandle::Close() {
  if (port_ == nullptr) return false;
  // The port is cleared before CloseNative runs, so the handle is invalid even when closing fails,
  // and a second Close returns false.
  HidPort* port = std::exchange(port_, nullptr);
  failure_ = OpenFailure::Other;
  return port->CloseNative(std::exchange(native_, 0));
}

}  // namespace kestrova::hid
