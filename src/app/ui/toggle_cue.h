// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace kestrova::ui {

// The second sign of a toggle that is on, besides its green: a black frame
// drawn inside the button's edge, so that on and off differ where green and
// the button face look alike (colour blindness, a high-contrast or grey
// rendering). It takes no room and no clicks; the green stays as it is.
class ToggleCue final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kInset = 2;      // from the button's edge
  static constexpr int kThickness = 2;  // of the frame

  // Draws over `toggle`, a child of it, for as long as it lives.
  explicit ToggleCue(QWidget* toggle);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrova::ui
