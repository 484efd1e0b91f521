// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kestrova::ui {

void ClickableLabel::activate() { emit clicked(); }

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts only when the left button is released inside the label, so pressing and
  // dragging out of it cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Auto-repeat is ignored, so a held key clicks once; the keypad modifier is masked out so keypad
  // Enter counts, while any other modifier, such as Ctrl+Enter, goes on to QLabel.
  if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat() &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    activate();
    return;
  }
  QLabel::keyPressEvent(event);
}

}  // namespace kestrova::ui
