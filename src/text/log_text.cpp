// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/log_text.h"

namespace kestrova {

std::string SubstituteArgs(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Only one digit is read, so "%10" is the first argument followed by a literal '0'. "%0" and a
    // '%' at the very end are copied as written.
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < args.size()) {
        out += args[index];
        // This steps past the digit as well. Inserted arguments are appended and never scanned
        // again.
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string Render(const LogText& text) { return SubstituteArgs(text.source, text.args); }

}  // namespace kestrova
