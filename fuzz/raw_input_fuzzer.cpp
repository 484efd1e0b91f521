// SPDX-License-Identifier: GPL-3.0-or-later
// What Raw Input hands over on Windows, from any device: its name, and a
// run of keystrokes and mouse button records. The name's IDs are checked
// against a plain reading; the input states against what any state must be.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "hid/win/raw_device_name.h"
#include "hid/win/raw_input_tracker.h"

namespace {

using kestrova::hid::DeviceIds;
using kestrova::hid::InputState;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Every "VID_hhhh" and "PID_hhhh" between '&'s of the text between the
// first two '#'; the first of each counts.
std::optional<DeviceIds> ReferenceIds(std::string_view name) {
  const std::size_t first = name.find('#');
  if (first == std::string_view::npos) return std::nullopt;
  std::string part(name.substr(first + 1));
  part = part.substr(0, part.find('#'));
  std::transform(part.begin(), part.end(), part.begin(), Upper);
  std::optional<std::uint16_t> ids[2];
  std::size_t start = 0;
  while (start <= part.size()) {
    std::size_t end = part.find('&', start);
    if (end == std::string::npos) end = part.size();
    const std::string piece = part.substr(start, end - start);
    unsigned value = 0;
    char rest = 0;
    for (int which = 0; which < 2; ++which) {
      const char* format = which == 0 ? "VID_%4X%c" : "PID_%4X%c";
      if (!ids[which] && piece.size() == 8 && piece.compare(0, 4, which == 0 ? "VID_" : "PID_") == 0 &&
          piece.find_first_not_of("0123456789ABCDEF", 4) == std::string::npos &&
          std::sscanf(piece.c_str(), format, &value, &rest) == 1) {
        ids[which] = static_cast<std::uint16_t>(value);
      }
    }
    start = end + 1;
  }
  if (!ids[0] || !ids[1]) return std::nullopt;
  return DeviceIds{*ids[0], *ids[1]};
}

// Keys held: no duplicates, no modifiers, no error codes.
bool WellFormed(const InputState& state) {
  for (std::size_t i = 0; i < state.keys.size(); ++i) {
    const std::uint8_t key = state.keys[i];
    if (key < 4 || key >= 0xE0) return false;
    if (std::find(state.keys.begin() + static_cast<std::ptrdiff_t>(i) + 1, state.keys.end(), key) != state.keys.end()) {
      return false;
    }
  }
  return state.buttons <= 0x07;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  namespace win = kestrova::hid::win;

  const auto ids = win::IdsFromDeviceName(text);
  FUZZ_CHECK(ids == ReferenceIds(text));
  if (ids) {
    char name[64];
    std::snprintf(name, sizeof name, "\\\\?\\HID#VID_%04X&PID_%04X&MI_01#x", unsigned{ids->vendor},
                  unsigned{ids->product});
    FUZZ_CHECK(win::IdsFromDeviceName(name) == ids);
  }

  // The same bytes as events, seven bytes each: device (0 to 3), kind,
  // and for a keystroke make code, flags and virtual key, for a mouse
  // record the button flags.
  win::RawInputTracker tracker;
  std::map<std::uintptr_t, InputState> last;
  auto check = [&last](std::uintptr_t device, const InputState& state) {
    FUZZ_CHECK(WellFormed(state));
    FUZZ_CHECK(!(last[device] == state));
    last[device] = state;
  };
  for (std::size_t at = 0; at + 7 <= size; at += 7) {
    const std::uint8_t* event = data + at;
    const std::uintptr_t device = event[0] & 0x03;
    const auto word = [event](int i) { return static_cast<std::uint16_t>(event[i] | event[i + 1] << 8); };
    switch (event[1] % 3) {
      case 0:
        if (const auto state = tracker.OnKeyStroke(device, {word(2), word(4), event[6]})) check(device, *state);
        break;
      case 1:
        for (const InputState& state : tracker.OnMouseButtons(device, word(2))) check(device, state);
        break;
      default:
        if (const auto state = tracker.OnDeviceRemoved(device)) {
          FUZZ_CHECK(*state == InputState{});
          FUZZ_CHECK(last[device].AnythingDown());
        }
        last.erase(device);
    }
  }
  return 0;
}
