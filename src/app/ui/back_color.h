// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ui/toggle_colours.h"

class QWidget;

namespace kestrova::ui {

// A toggle keeps its state only in its back colour, stored on the widget in
// the toolkit's colour encoding and shown through its palette.
void SetBackColor(QWidget* widget, ColourValue colour);
ColourValue BackColor(const QWidget* widget);

}  // namespace kestrova::ui
