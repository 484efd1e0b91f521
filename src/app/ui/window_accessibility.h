// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <map>

class QWidget;

namespace kestrova::ui {

class FocusRing;
class USB;

// Makes the window usable from the keyboard and with a screen reader,
// without changing what a mouse user sees (apart from the on-cue of the
// toggles) or what any command does:
//  - Tab visits the visible controls in reading order (focus_order.h), the
//    focus shows as a ring (FocusRing), Enter clicks a button as Space does;
//  - every control has a name in the window's language, the toggles report
//    on and off as a checked state and announce each change, the log
//    announces each new line, the connection label each new state (the
//    toolkit announces a label's new text by itself);
//  - a toggle that is on also shows a frame (ToggleCue).
// Made once by the window, after its controls, as its child.
class WindowAccessibility final : public QObject {
  Q_OBJECT
 public:
  explicit WindowAccessibility(USB& window);

  const FocusRing* focusRing() const { return focusRing_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void NameControls();
  void PresentToggles();
  void AnnounceLogLines();
  void MakeKeyboardOperable();

  USB& window_;
  FocusRing* focusRing_ = nullptr;
  std::map<const QObject*, bool> toggleWasOn_;
};

}  // namespace kestrova::ui
