// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hid/hid_port.h"

namespace kestrova::hid::testing_linux {

// The foot switch behind a plain file or FIFO: listed at one path with its
// IDs (2704 / 2018) and its 9-byte output report, while opening, writing and
// closing go through a real backend. So a device link's writes meet real
// descriptors and the backend's write bound.
class FileSwitchPort final : public HidPort {
 public:
  static constexpr DeviceIds kIds{0x2704, 0x2018};
  static constexpr std::uint16_t kOutputReportLength = 9;

  explicit FileSwitchPort(HidPort& backend) : backend_(backend) {}

  // Where the switch is listed from now on; an empty path unplugs it.
  void PlugAt(std::string path) { path_ = std::move(path); }

  std::vector<HidInterface> EnumerateInterfaces() override;
  DeviceHandle Open(const std::string& path, OpenMode mode) override { return backend_.Open(path, mode); }
  std::optional<DeviceIds> ReadAttributes(const DeviceHandle& handle) override;
  std::optional<std::uint16_t> ReadOutputReportLength(const DeviceHandle& handle) override;
  bool Write(const DeviceHandle& handle, std::span<const std::uint8_t> report) override {
    return backend_.Write(handle, report);
  }

 private:
  // Every handle is the backend's, and closes through it.
  bool CloseNative(std::intptr_t) override { return false; }

  HidPort& backend_;
  std::string path_;
};

}  // namespace kestrova::hid::testing_linux
