// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova {

// Positions and sizes in the layout tables (the window's controls, the key
// buttons) are in twips (1440 to the inch).
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

}  // namespace kestrova
