// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim_process.h"

namespace kestrova::e2e {

// kestrova-sim shown as a real switch shows itself: a boot keyboard, then
// the configuration interface, under the same IDs. One for the rest of the
// run, shared by every test that needs it: once such a switch had been
// removed, wine 8.0's HID bus soon took no more device events (the removed
// configuration interface stayed listed, or a switch plugged in after it
// showed only its keyboard), so it is removed only when the run ends.
//
// Started on first use, with both hidraw nodes waited for; nullptr when it
// did not start or did not show both.
SimProcess* SwitchWithAKeyboard();

}  // namespace kestrova::e2e
