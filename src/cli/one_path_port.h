// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "hid/hid_port.h"

namespace kestrova::cli {

// A port that lists only the interface at one path (--device), so discovery
// can choose nothing else. Everything else goes to the port it wraps, which
// owns the handles.
class OnePathPort : public hid::HidPort {
 public:
  OnePathPort(hid::HidPort& port, std::string path) : port_(port), path_(std::move(path)) {}

  std::vector<hid::HidInterface> EnumerateInterfaces() override;
  hid::DeviceHandle Open(const std::string& path, hid::OpenMode mode) override { return port_.Open(path, mode); }
  std::optional<hid::DeviceIds> ReadAttributes(const hid::DeviceHandle& handle) override {
    return port_.ReadAttributes(handle);
  }
  std::optional<std::uint16_t> ReadOutputReportLength(const hid::DeviceHandle& handle) override {
    return port_.ReadOutputReportLength(handle);
  }
  bool Write(const hid::DeviceHandle& handle, std::span<const std::uint8_t> report) override {
    return port_.Write(handle, report);
  }

 private:
  // Never reached: every handle comes from, and is closed by, the wrapped port.
  bool CloseNative(std::intptr_t /*native*/) override { return false; }

  hid::HidPort& port_;
  std::string path_;
};

}  // namespace kestrova::cli
