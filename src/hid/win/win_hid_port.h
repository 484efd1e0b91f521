// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "hid/hid_port.h"
#include "hid/win/bounded_writer.h"
#include "hid/write_bound.h"

namespace kestrova::hid::win {

// The HID port on the Win32 device-setup and HID services.
class WinHidPort final : public HidPort {
 public:
  explicit WinHidPort(std::chrono::milliseconds writeBound = kWriteBound) : writer_(writeBound) {}

  std::vector<HidInterface> EnumerateInterfaces() override;
  DeviceHandle Open(const std::string& path, OpenMode mode) override;
  std::optional<DeviceIds> ReadAttributes(const DeviceHandle& handle) override;
  std::optional<std::uint16_t> ReadOutputReportLength(const DeviceHandle& handle) override;
  bool Write(const DeviceHandle& handle, std::span<const std::uint8_t> report) override;

  WriteCounts writeCounts() const { return writer_.counts(); }
  // True while a write that outlived the bound has not ended yet.
  bool anyWriteStuck() { return writer_.anyWriteStuck(); }

 private:
  bool CloseNative(std::intptr_t native) override;
  // Whether the interface's top-level collection is a keyboard, keypad or
  // mouse; records the answer in `listedNow` when it could be read.
  bool IsKeyboardOrMouse(const std::string& path, std::unordered_map<std::string, bool>& listedNow);

  BoundedWriter writer_;
  // Path -> keyboard or mouse, for the interfaces of the last listing.
  std::unordered_map<std::string, bool> keyboardOrMouse_;
};

}  // namespace kestrova::hid::win
