// SPDX-License-Identifier: GPL-3.0-or-later
#include "uhid_access.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kestrova::e2e {

const std::optional<std::string>& UhidUnavailableReason() {
  // Computed once, at the first call; later calls return that result even after privileges change.
  static const std::optional<std::string> reason = []() -> std::optional<std::string> {
    if (::access("/dev/uhid", R_OK | W_OK) == 0) return std::nullopt;
    // strerror reads the errno that access() has just set.
    return std::string("/dev/uhid is not usable here (") + std::strerror(errno) +
           "): these tests need to create HID devices";
  }();
  return reason;
}

bool UhidRequired() {
  const char* value = std::getenv("KESTROVA_E2E_REQUIRED");
  // Only the exact value "1" counts; "true" or "01" do not.
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace kestrova::e2e
