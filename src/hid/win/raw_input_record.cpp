// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/raw_input_record.h"

#include <cstring>

namespace kestrova::hid::win {
namespace {

constexpr UINT kFailed = static_cast<UINT>(-1);
// Interface paths are far shorter; a longer answer is not a name.
constexpr UINT kLongestName = 4096;

}  // namespace

std::optional<RAWINPUTHEADER> ReadRawInputHeader(HRAWINPUT input) {
  RAWINPUTHEADER header{};
  UINT size = sizeof header;
  if (GetRawInputData(input, RID_HEADER, &header, &size, sizeof(RAWINPUTHEADER)) != sizeof header) {
    return std::nullopt;
  }
  return header;
}

std::optional<RAWINPUT> ReadRawInputRecord(HRAWINPUT input) {
  UINT size = 0;
  if (GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0) return std::nullopt;
  if (size == 0 || size > sizeof(RAWINPUT)) return std::nullopt;
  RAWINPUT record{};
  const UINT copied = GetRawInputData(input, RID_INPUT, &record, &size, sizeof(RAWINPUTHEADER));
  if (copied == kFailed || copied < sizeof(RAWINPUTHEADER)) return std::nullopt;
  if (record.header.dwType != RIM_TYPEKEYBOARD && record.header.dwType != RIM_TYPEMOUSE) return std::nullopt;
  return record;
}

std::optional<std::string> ReadRawInputDeviceName(HANDLE device) {
  UINT chars = 0;
  if (GetRawInputDeviceInfoA(device, RIDI_DEVICENAME, nullptr, &chars) != 0) return std::nullopt;
  if (chars == 0 || chars > kLongestName) return std::nullopt;
  // One more than asked for, so the name ends inside the buffer whatever
  // the system wrote.
  std::string name(chars + 1, '\0');
  const UINT copied = GetRawInputDeviceInfoA(device, RIDI_DEVICENAME, name.data(), &chars);
  if (copied == kFailed || copied == 0) return std::nullopt;
  name.resize(std::strlen(name.c_str()));
  return name;
}

}  // namespace kestrova::hid::win
