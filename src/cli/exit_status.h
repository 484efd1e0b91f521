// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova::cli {

// What the program's exit status tells a script.
enum class ExitStatus {
  Done = 0,
  WriteFailed = 1,
  BadInput = 2,  // usage or input error; nothing was opened or written
  DeviceNotFound = 3,
  AccessDenied = 4,  // the device is there, but the user may not open it
};

inline int ExitCode(ExitStatus status) { return static_cast<int>(status); }

}  // namespace kestrova::cli
