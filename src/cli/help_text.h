// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova::cli {

// The shortcut grammar with every modifier and key name, for --help (and so
// for the manual page made from it).
std::string ShortcutHelp();

// What the exit statuses mean.
std::string ExitStatusHelp();

}  // namespace kestrova::cli
