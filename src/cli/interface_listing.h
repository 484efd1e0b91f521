// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "hid/hid_port.h"
#include "hid/wanted_id.h"

namespace kestrova::cli {

enum class InterfaceState {
  Opens,
  AccessDenied,         // the user may not open it (permissions)
  DoesNotOpen,          // any other failure
  KeyboardOrMouseOnly,  // takes no configuration reports: passed over
};

struct ListedInterface {
  std::string path;
  InterfaceState state = InterfaceState::DoesNotOpen;
  bool used = false;
};

// Every HID interface with the wanted IDs, in the port's order, each opened
// once to see whether it opens. An interface whose IDs can only be read by
// opening it, and which does not open, cannot be told apart and is left out.
// usedPath marks the interface discovery chose (empty: none).
std::vector<ListedInterface> ListInterfaces(hid::HidPort& port, const hid::WantedIds& wanted,
                                            const std::string& usedPath);

// One line per interface: its path, whether it opens, and which is used.
void PrintInterfaces(std::ostream& out, const std::vector<ListedInterface>& interfaces);

}  // namespace kestrova::cli
