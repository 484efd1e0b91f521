// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace kestrova {

// 15 twips make one pixel at 96 dots per inch; the toolkit scales logical
// pixels by the screen's device pixel ratio.
constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace kestrova
