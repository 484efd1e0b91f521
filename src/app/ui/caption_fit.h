// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace kestrova::ui {

// The caption a control shows (label or button text, frame title); empty
// for controls without one.
QString Caption(const QWidget* control);

// The room that the control's style gives its caption, in the control's
// own coordinates; empty for controls without a caption.
QRect CaptionRoom(const QWidget* control);

// Whether the caption, drawn in the control's font, leaves no ink outside
// its room across (the boxes are fixed; a caption must not be cut off).
bool CaptionFits(const QWidget* control);

// Sets the control's font to the given one, or, where the caption does not
// fit with it, to the largest smaller size (in half points) that does. The
// control keeps its place and size.
void FitCaption(QWidget* control, const QFont& designFont);

}  // namespace kestrova::ui
