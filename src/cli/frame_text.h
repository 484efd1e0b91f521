// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "device/frame.h"

namespace kestrova::cli {

// A frame typed by the user: seven bytes of two hexadecimal digits each,
// either case, separated by blanks. Throws InputError for anything else.
device::Frame ParseRawFrame(std::string_view text);

// How a frame is printed: its text with upper-case hexadecimal letters
// throughout ("AA 01 04 01 3A 00 00").
std::string PrintedFrame(const device::Frame& frame);

}  // namespace kestrova::cli
