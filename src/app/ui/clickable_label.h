// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace kestrova::ui {

// A label with a click event, for the shop link. When it takes the focus
// (from the keyboard), Space and Enter click it as well.
class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  // Clicks it, as a screen reader's press action or a key does.
  void activate();

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kestrova::ui
