// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/raw_input_devices.h"

#include <optional>

#include "hid/win/raw_device_name.h"
#include "hid/win/raw_input_record.h"

namespace kestrova::hid::win {
namespace {

constexpr UINT kFailed = static_cast<UINT>(-1);

std::vector<RAWINPUTDEVICELIST> ListedNow() {
  // A device may arrive between the two calls; then the list is asked for
  // again, a few times at most.
  for (int attempt = 0; attempt < 3; ++attempt) {
    UINT count = 0;
    if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) == kFailed) return {};
    std::vector<RAWINPUTDEVICELIST> list(count);
    if (count == 0) return list;
    const UINT listed = GetRawInputDeviceList(list.data(), &count, sizeof(RAWINPUTDEVICELIST));
    if (listed != kFailed) {
      list.resize(listed);
      return list;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
  }
  return {};
}

}  // namespace

std::vector<RawInputDevice> ListRawInputKeyboardsAndMice() {
  std::vector<RawInputDevice> devices;
  for (const RAWINPUTDEVICELIST& listed : ListedNow()) {
    if (listed.dwType != RIM_TYPEKEYBOARD && listed.dwType != RIM_TYPEMOUSE) continue;
    std::optional<std::string> name = ReadRawInputDeviceName(listed.hDevice);
    if (!name) continue;
    devices.push_back({listed.hDevice, listed.dwType, std::move(*name)});
  }
  return devices;
}

std::vector<RawInputDevice> ListSwitchInputDevices(const WantedIds& wanted) {
  std::vector<RawInputDevice> devices = ListRawInputKeyboardsAndMice();
  std::erase_if(devices, [&wanted](const RawInputDevice& device) { return !NameCarriesIds(device.name, wanted); });
  return devices;
}

}  // namespace kestrova::hid::win
