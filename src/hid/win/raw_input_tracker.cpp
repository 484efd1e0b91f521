// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/raw_input_tracker.h"

#include <algorithm>

#include "hid/win/raw_mouse_buttons.h"

namespace kestrova::hid::win {
namespace {

// The eight modifier usages map to bits 0 to 7 of `state.modifiers` by their distance from E0, so
// E5 becomes 1 << 5 = 0x20.
constexpr std::uint8_t kFirstModifier = 0xE0;
constexpr std::uint8_t kLastModifier = 0xE7;
// 0 is no key, 1 to 3 are a keyboard's error codes, not keys.
constexpr std::uint8_t kFirstKey = 0x04;

}  // namespace

// The modifier branch works out the new mask first and compares it with the old one, so a modifier
// going down again while its bit is already set reports no change.
bool ApplyKeyChange(InputState& state, const KeyChange& change) {
  if (change.usage >= kFirstModifier && change.usage <= kLastModifier) {
    const auto bit = static_cast<std::uint8_t>(1U << (change.usage - kFirstModifier));
    const auto modifiers = static_cast<std::uint8_t>(change.down ? state.modifiers | bit : state.modifiers & ~bit);
    const bool changed = modifiers != state.modifiers;
    state.modifiers = modifiers;
    return changed;
  }
  // Usages 0 to 3 are left out of `keys`, and `state` is not touched.
  if (change.usage < kFirstKey) return false;
  // `keys` keeps the order the keys went down in. A repeated down finds the key already held and
  // adds no second copy.
  const auto held = std::find(state.keys.begin(), state.keys.end(), change.usage);
  if (change.down) {
    if (held != state.keys.end()) return false;
    state.keys.push_back(change.usage);
    return true;
  }
  if (held == state.keys.end()) return false;
  state.keys.erase(held);
  return true;
}

// An undecodable stroke returns before `states_[device]`, so it never creates an entry. A first
// decodable stroke starts the device from a default state. The whole state is copied out, not just
// the key that changed.
std::optional<InputState> RawInputTracker::OnKeyStroke(std::uintptr_t device, const RawKeyStroke& stroke) {
  const std::optional<KeyChange> change = DecodeKeyStroke(stroke);
  if (!change) return std::nullopt;
  InputState& state = states_[device];
  if (!ApplyKeyChange(state, *change)) return std::nullopt;
  return state;
}

// `states_[device]` creates an entry even when nothing changes. Each step is copied after it is
// written, so flags carrying both left bits from held 0 give the states 0x01 and then 0x00.
std::vector<InputState> RawInputTracker::OnMouseButtons(std::uintptr_t device, std::uint16_t buttonFlags) {
  std::vector<InputState> states;
  InputState& state = states_[device];
  for (const std::uint8_t buttons : ButtonsAfter(state.buttons, buttonFlags)) {
    state.buttons = buttons;
    states.push_back(state);
  }
  return states;
}

// An unknown handle, or one that held nothing, gives none.
std::optional<InputState> RawInputTracker::OnDeviceRemoved(std::uintptr_t device) {
  const auto found = states_.find(device);
  if (found == states_.end()) return std::nullopt;
  const bool held = found->second.AnythingDown();
  states_.erase(found);
  if (!held) return std::nullopt;
  return InputState{};
}

}  // namespace kestrova::hid::win
