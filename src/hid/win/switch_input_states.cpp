// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/switch_input_states.h"

#include <optional>

namespace kestrova::hid::win {

// The handler runs only when the tracker reports a change, and is skipped when none was given.
void SwitchInputStates::OnKeyStroke(std::uintptr_t device, const RawKeyStroke& stroke) {
  const std::optional<InputState> state = tracker_.OnKeyStroke(device, stroke);
  if (state && onState_) onState_(device, *state);
}

void SwitchInputStates::OnMouseButtons(std::uintptr_t device, std::uint16_t buttonFlags) {
  for (const InputState& state : tracker_.OnMouseButtons(device, buttonFlags)) {
    if (onState_) onState_(device, state);
  }
}

// The filter forgets the handle first, so a reused handle is judged again. The tracker's released
// state is thrown away, so no state handler call follows. `onRemoved_` runs for any device.
void SwitchInputStates::OnRemoved(std::uintptr_t device) {
  filter_.Forget(device);
  tracker_.OnDeviceRemoved(device);
  if (onRemoved_) onRemoved_(device);
}

}  // namespace kestrova::hid::win
