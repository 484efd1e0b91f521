// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFocusFrame>
#include <QPointer>

namespace kestrova::ui {

// The keyboard focus, drawn the same in every style: a ring of white and
// black just around the focused control, so that it shows on the white
// strip, on the dark keyboard panel and around a green toggle alike. It is
// shown once the keyboard is used in the window (Tab or any other key) and
// hidden again by a click, so a mouse user sees nothing new. A focus frame
// is not part of the window's accessible tree.
class FocusRing final : public QFocusFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 3;  // white 1, black 2, outside the control

  explicit FocusRing(QWidget* window);

  // The control the ring is drawn around; null while it is hidden.
  QWidget* target() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow(QWidget* focused);
  void Place();

  QWidget* window_;
  QPointer<QWidget> target_;
  bool keyboardInUse_ = false;
};

}  // namespace kestrova::ui
