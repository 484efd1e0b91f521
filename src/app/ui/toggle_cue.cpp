// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/toggle_cue.h"

#include <QEvent>
#include <QPainter>

#include "app/ui/accessible_interfaces.h"

namespace kestrova::ui {

ToggleCue::ToggleCue(QWidget* toggle) : QWidget(toggle) {
  // Clicks pass through to the toggle, and no background is drawn, so only the frame covers the
  // button.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(toggle->rect());
  // The filter keeps the cue the same size as the toggle whenever the toggle is resized.
  toggle->installEventFilter(this);
  show();
}

bool ToggleCue::eventFilter(QObject* watched, QEvent* event) {
  // Returning false lets every event, the resize included, still reach the toggle.
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return false;
}

void ToggleCue::paintEvent(QPaintEvent* /*event*/) {
  // When the toggle is off, nothing is painted and the button shows through unchanged.
  if (!ToggleIsOn(parentWidget())) return;
  QPainter painter(this);
  // For an 80×30 cue, outer is 76×26 at (2,2) and the inner cut is 72×22, which leaves a 2-pixel
  // ring.
  const QRect outer = rect().adjusted(kInset, kInset, -kInset, -kInset);
  const QRegion frame =
      QRegion(outer).subtracted(QRegion(outer.adjusted(kThickness, kThickness, -kThickness, -kThickness)));
  painter.setClipRegion(frame);
  // Black on the on colour's pure green: the strongest contrast there is.
  painter.fillRect(outer, Qt::black);
}

}  // namespace kestrova::ui
