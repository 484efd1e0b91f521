// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova::ui {

// Makes the application draw every button in the back colour the window
// gives it. The modifier toggles and the power-on toggle show their state
// only through that colour, but the native Windows style paints buttons
// from the system theme and ignores it: one style that draws the palette's
// button colour, on every platform, keeps the state visible. Call before
// the window is made.
void UseStyleThatDrawsBackColours();

}  // namespace kestrova::ui
