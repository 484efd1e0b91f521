// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/shortcut.h"
#include "hid/press_tracker.h"

namespace kestrova::cli {

// A press written the way `assign` takes a shortcut: the modifiers by their
// names, then the key by its name or as usage:0xNN when the on-screen
// keyboard lacks it ("ctrl+f1", "usage:0x68"), or "mouse:middle". A press
// that no single assignment could play (two keys, a key and a click) is
// written all the same, its parts joined by '+'; one with nothing is "".
std::string PlayedShortcutText(const hid::Press& press);

// Whether the press is exactly what the shortcut makes the switch play.
bool PressPlays(const hid::Press& press, const Shortcut& shortcut);

}  // namespace kestrova::cli
