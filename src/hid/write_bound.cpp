// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/write_bound.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace kestrova::hid {

// Only the whole text as a decimal count is taken: "250" gives 250 ms. "250ms", " 250", "+250",
// "0", "-5" or anything above kLargestWriteBound all give kWriteBound.
std::chrono::milliseconds WriteBoundFrom(const char* setting) {
  if (setting == nullptr) return kWriteBound;
  const std::string_view text(setting);
  long long milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  if (error != std::errc() || end != text.data() + text.size()) return kWriteBound;
  if (milliseconds < 1 || milliseconds > kLargestWriteBound.count()) return kWriteBound;
  return std::chrono::milliseconds(milliseconds);
}

// A function-local static is set once, on the first call, so later changes to the variable are not
// seen.
std::chrono::milliseconds WriteBoundOfThisProcess() {
  // Read once, before any writer thread starts.
  static const std::chrono::milliseconds bound =
      WriteBoundFrom(std::getenv(kWriteBoundVariable));  // NOLINT(concurrency-mt-unsafe)
  return bound;
}

}  // namespace kestrova::hid
