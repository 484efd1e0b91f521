// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/status_line.h"

#include <cstdio>

namespace kestrova {

std::string FormatLogTimestamp(const LocalDateTime& when) {
  // snprintf writes at most the buffer's 64 bytes and always ends the text with NUL.
  char text[64];
  // Only an exact midnight drops the time: 2021/12/12 00:00:00 gives "2021/12/12", while 00:00:01
  // keeps all six fields.
  if (when.hour == 0 && when.minute == 0 && when.second == 0) {
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", when.year, when.month, when.day);
  } else {
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", when.year, when.month, when.day, when.hour,
                  when.minute, when.second);
  }
  return text;
}

std::string FormatStatusLine(const LocalDateTime& when, std::string_view message) {
  // For example "[2021/12/12 15:04:05]:Connected".
  std::string line = "[" + FormatLogTimestamp(when) + "]:";
  line += message;
  return line;
}

}  // namespace kestrova
