// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <string_view>

namespace kestrova::e2e {

// Where the window's controls are, in pixels of its client area, from the
// same layout tables the window is built from.
QRect ControlPlace(std::string_view name);
// The client area itself.
QRect ClientArea();
// A key button of the on-screen keyboard, by its index.
QRect KeyPlace(int index);

}  // namespace kestrova::e2e
