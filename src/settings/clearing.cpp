// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/clearing.h"

namespace kestrova::settings {

// Record 3 goes to slot 4 x 3 = 0x0C, and all four of its data bytes are set to FF.
device::Frame ClearFrame(std::size_t record) {
  return device::MakeFrame(device::kKeyCommand, device::SlotAddressOfRecord(record), {0xFF, 0xFF, 0xFF, 0xFF}, false);
}

}  // namespace kestrova::settings
