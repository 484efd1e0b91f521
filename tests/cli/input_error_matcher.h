// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cli/input_error.h"

namespace kestrova::cli {

// Success when `parse` throws InputError with `message` in its text.
template <typename Parse>
::testing::AssertionResult RefusedWith(Parse parse, const std::string& message) {
  try {
    parse();
  } catch (const InputError& error) {
    if (std::string(error.what()).find(message) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "refused with \"" << error.what() << "\", not \"" << message << '"';
  }
  return ::testing::AssertionFailure() << "accepted";
}

}  // namespace kestrova::cli
