// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kestrova::ui {

// What screen readers are told a control is, where the toolkit's own
// account would be wrong:
//  - an on/off toggle: a button that is checkable, and checked while its
//    back colour is exactly the on colour. The colour stays the state; this
//    only reports it.
//  - a link: the shop label, which opens a page.
// Mark a control before it is first shown; the marks take effect through a
// factory that is installed once per program.
void PresentAsToggle(QWidget* button);
void PresentAsLink(QWidget* label);

// Whether a toggle is on, as screen readers are told.
bool ToggleIsOn(const QWidget* button);

}  // namespace kestrova::ui
