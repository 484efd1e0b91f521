// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/tr_noop.h"

namespace kestrova {

// A status-log line before it is put into words for the reader: a source
// text marked with KESTROVA_TR_NOOP, in Chinese, with %1, %2 ... where the
// arguments go. The window translates `source` under `context`; everything
// else renders it as it stands.
struct LogText {
  const char* context = "";
  const char* source = "";
  std::vector<std::string> args;

  friend bool operator==(const LogText&, const LogText&) = default;
};

// Substitutes %1 ... %9 in one pass, so an argument that itself holds "%2"
// stays as it is. A placeholder without its argument, and a '%' that starts
// none, are kept literally.
std::string SubstituteArgs(std::string_view pattern, const std::vector<std::string>& args);

// The source text with its arguments.
std::string Render(const LogText& text);

}  // namespace kestrova
