// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/focus_ring.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPainter>

namespace kestrova::ui {
namespace {

// The control a focused widget belongs to: an editable combo box's line
// edit stands for the box.
QWidget* ControlOf(QWidget* focused) {
  if (auto* combo = qobject_cast<QComboBox*>(focused->parentWidget())) return combo;
  return focused;
}

}  // namespace

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window), window_(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  qApp->installEventFilter(this);
}

QWidget* FocusRing::target() const { return isVisible() ? target_.data() : nullptr; }

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget == this || widget->window() != window_) return false;
  switch (event->type()) {
    case QEvent::FocusIn: {
      // Only a key press puts the ring on: the toolkit also moves the focus
      // "by Tab" when the focused control is greyed out (the switch pulled
      // out), and a mouse user must not see a ring appear then.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) keyboardInUse_ = false;
      Follow(widget);
      break;
    }
    case QEvent::FocusOut:
      if (ControlOf(widget) == target_ && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) hide();
      break;
    case QEvent::KeyPress:
      if (!keyboardInUse_ && QApplication::focusWidget() != nullptr) {
        keyboardInUse_ = true;
        Follow(QApplication::focusWidget());
      }
      break;
    case QEvent::MouseButtonPress:
      keyboardInUse_ = false;
      hide();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (widget == target_) Place();
      break;
    default: break;
  }
  return false;
}

void FocusRing::Follow(QWidget* focused) {
  target_ = ControlOf(focused);
  if (keyboardInUse_) {
    Place();
    raise();
    show();
  } else {
    hide();
  }
}

void FocusRing::Place() {
  if (target_ == nullptr) return;
  const QPoint topLeft = target_->mapTo(window_, QPoint(0, 0));
  setGeometry(QRect(topLeft, target_->size()).adjusted(-kWidth, -kWidth, kWidth, kWidth));
}

void FocusRing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect outer = rect();
  painter.setPen(Qt::NoPen);
  // White outermost, then black up to the control's edge: one of the two
  // stands out against any background and any button colour.
  const QRegion ring = QRegion(outer).subtracted(QRegion(outer.adjusted(kWidth, kWidth, -kWidth, -kWidth)));
  painter.setClipRegion(ring);
  painter.fillRect(outer, Qt::white);
  painter.fillRect(outer.adjusted(1, 1, -1, -1), Qt::black);
}

}  // namespace kestrova::ui
