// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/one_path_port.h"

namespace kestrova::cli {

// Keeps from the wrapped port's list only interfaces whose path equals path_ exactly, so no match
// gives an empty list.
std::vector<hid::HidInterface> OnePathPort::EnumerateInterfaces() {
  std::vector<hid::HidInterface> listed;
  for (hid::HidInterface& candidate : port_.EnumerateInterfaces()) {
    if (candidate.path == path_) listed.push_back(std::move(candidate));
  }
  return listed;
}

}  // namespace kestrova::cli
