// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/raw_input_registration.h"

namespace kestrova::hid::win {
namespace {

constexpr USHORT kGenericDesktopPage = 0x01;
constexpr USHORT kMouseUsage = 0x02;
constexpr USHORT kKeyboardUsage = 0x06;

std::array<RAWINPUTDEVICE, 2> Both(DWORD flags, HWND target) {
  return {{
      {kGenericDesktopPage, kKeyboardUsage, flags, target},
      {kGenericDesktopPage, kMouseUsage, flags, target},
  }};
}

}  // namespace

std::array<RAWINPUTDEVICE, 2> RegistrationsFor(RawInputReach reach, HWND target) {
  const DWORD sink = reach == RawInputReach::InputSink ? RIDEV_INPUTSINK : 0;
  return Both(RIDEV_DEVNOTIFY | sink, target);
}

std::array<RAWINPUTDEVICE, 2> Removals() { return Both(RIDEV_REMOVE, nullptr); }

}  // namespace kestrova::hid::win
