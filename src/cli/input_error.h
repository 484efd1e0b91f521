// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace kestrova::cli {

// Bad input from the user (arguments, shortcut, profile file): the message
// says what is wrong, and the run ends with nothing opened or written.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kestrova::cli
