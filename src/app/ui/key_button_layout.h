// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "app/ui/twips.h"
#include "keys/key_table.h"

namespace kestrova {

// The faces the key captions are drawn in.
enum class KeyCaptionFont {
  YaHei9,       // "微软雅黑" 9 pt
  YaHei6_75,    // "微软雅黑" 6.75 pt
  YaHei7_5,     // "微软雅黑" 7.5 pt
  YaHeiUi6_75,  // "Microsoft YaHei UI" 6.75 pt
  Window,       // the window's own font
};

// Where the button of a key sits and how its caption is drawn.
struct KeyButtonPlace {
  int index;
  TwipsRect rect;  // inside the keyboard panel, or the window for the spare keys
  KeyCaptionFont font;
};

// One row per key button, by index.
const std::array<KeyButtonPlace, keys::kKeyCount>& KeyButtonPlaces();

}  // namespace kestrova
