// SPDX-License-Identifier: GPL-3.0-or-later
#include "switch_with_a_keyboard.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace kestrova::e2e {

SimProcess* SwitchWithAKeyboard() {
  static std::unique_ptr<SimProcess> sim;
  static bool shown = false;
  // Later calls reuse the first start, whether it worked or not: a simulator that did not show
  // both nodes is kept and never restarted, so every later caller gets nullptr at once.
  if (sim) return shown ? sim.get() : nullptr;
  sim = std::make_unique<SimProcess>(
      std::vector<std::string>{"--interface", "keyboard:0666", "--interface", "vendor:0666"});
  shown = sim->running() && sim->WaitForNodes(2).size() == 2;
  if (!shown) std::cerr << "kestrova-sim with a keyboard did not show both interfaces:\n" << sim->Tail(20);
  return shown ? sim.get() : nullptr;
}

}  // namespace kestrova::e2e
