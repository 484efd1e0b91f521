// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/report_encoding.h"

#include <algorithm>
#include <cstddef>

namespace kestrova::hid {

std::vector<std::uint8_t> OutputReport(std::span<const std::uint8_t> frameBytes, std::uint16_t reportLength) {
  if (reportLength == 0) return {};
  std::vector<std::uint8_t> report(reportLength, 0x00);
  // reportLength is at least 1 here, so room cannot wrap; byte 0 stays 0x00, and with a length of
  // 9 only the first 8 frame bytes are copied.
  const std::size_t room = reportLength - std::size_t{1};
  std::copy_n(frameBytes.begin(), std::min(frameBytes.size(), room), report.begin() + 1);
  return report;
}

}  // namespace kestrova::hid
