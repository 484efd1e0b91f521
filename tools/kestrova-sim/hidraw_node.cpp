// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidraw_node.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kestrova::sim {

// The search walks each entry of the class directory and reads its device/uevent file for a line
// exactly equal to "HID_UNIQ=" + uniq. Because the error_code form is used, a missing directory
// ends the loop with nothing instead of throwing. An unreadable uevent yields no lines, so its
// entry is skipped.
std::optional<std::string> FindHidrawNode(const std::string& uniq, const std::string& sysfsClassDir,
                                          const std::string& devDir) {
  namespace fs = std::filesystem;
  std::error_code error;
  const std::string wanted = "HID_UNIQ=" + uniq;
  for (const fs::directory_entry& entry : fs::directory_iterator(sysfsClassDir, error)) {
    std::ifstream uevent(entry.path() / "device" / "uevent");
    std::string line;
    bool matches = false;
    while (std::getline(uevent, line)) {
      if (line == wanted) {
        matches = true;
        break;
      }
    }
    if (!matches) continue;
    // The device node has the same name as the sysfs entry, so hidraw3 maps to devDir/hidraw3.
    const fs::path node = fs::path(devDir) / entry.path().filename();
    // The sysfs entry can show up a moment before the device node.
    if (fs::exists(node, error)) return node.string();
    // The first matching entry decides the result. If its node does not exist yet, the search ends
    // with nothing, and later entries are not looked at.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace kestrova::sim
