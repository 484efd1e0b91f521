// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kestrova::cli {

constexpr std::size_t kFrameBytes = 7;

// A frame typed by the user: seven bytes of two hexadecimal digits each,
// either case, separated by blanks. Returns it in the printed form; throws
// InputError for anything else.
std::string ParseRawFrame(std::string_view text);

// How a frame is printed: the frame text with upper-case hexadecimal
// letters ("aa 01 04 ..." gives "AA 01 04 ...").
std::string PrintedFrame(std::string_view frameText);

}  // namespace kestrova::cli
