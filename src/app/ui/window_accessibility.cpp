// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/window_accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/ui/accessible_interfaces.h"
#include "app/ui/accessible_names.h"
#include "app/ui/clickable_label.h"
#include "app/ui/focus_order.h"
#include "app/ui/focus_ring.h"
#include "app/ui/toggle_cue.h"
#include "app/ui/usb_window.h"
#include "keys/key_table.h"

namespace kestrova::ui {
namespace {

bool IsEnterKey(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void TakeFocusFromKeyboard(QLabel* label) {
  label->setFocusPolicy(Qt::TabFocus);
  // A label that takes the focus draws its text through a text control,
  // which the toolkit makes only when the text is next set, and which places
  // it a pixel off the plain drawing. Set the caption anew now, so it is
  // drawn the same way from the start: "请插入设备！" looks alike before a
  // switch comes and after it goes.
  const QString caption = label->text();
  label->clear();
  label->setText(caption);
}

}  // namespace

WindowAccessibility::WindowAccessibility(USB& window) : QObject(&window), window_(window) {
  PresentToggles();
  PresentAsLink(window_.Label11);
  NameControls();
  AnnounceLogLines();
  MakeKeyboardOperable();
  focusRing_ = new FocusRing(&window_);
}

void WindowAccessibility::PresentToggles() {
  for (QPushButton* toggle :
       {window_.Command_ctrl, window_.Command_shift, window_.Command_alt, window_.Command_win, window_.Command_ctrl_r,
        window_.Command_shift_r, window_.Command_alt_r, window_.Command_win_r, window_.Command_auto_run}) {
    PresentAsToggle(toggle);
    new ToggleCue(toggle);
    toggleWasOn_[toggle] = ToggleIsOn(toggle);
    toggle->installEventFilter(this);
  }
}

void WindowAccessibility::NameControls() {
  // Where the toolkit names a box by the label that stands for it (on Linux
  // a combo box's name is its text), the label is tied to it.
  window_.findChild<QLabel*>("Label6")->setBuddy(window_.Combo1);
  window_.findChild<QLabel*>("Label4")->setBuddy(window_.lstResults);
  for (QWidget* control : window_.findChildren<QWidget*>()) {
    if (const auto name = AccessibleNameOfControl(control->objectName().toStdString())) {
      control->setAccessibleName(*name);
    }
  }
  for (const keys::Key& key : keys::KeyTable()) {
    if (!key.usage) continue;
    if (const auto name = AccessibleNameOfKey(*key.usage)) window_.Command_key(key.index)->setAccessibleName(*name);
  }
}

void WindowAccessibility::AnnounceLogLines() {
  // The newest line becomes the log's description, which is announced as it
  // changes; the list's own events only tell that a row came.
  QListWidget* log = window_.lstResults;
  connect(log->model(), &QAbstractItemModel::rowsInserted, this, [log] {
    if (log->count() > 0) log->setAccessibleDescription(log->item(log->count() - 1)->text());
  });
  connect(log->model(), &QAbstractItemModel::modelReset, this, [log] { log->setAccessibleDescription(QString()); });
}

void WindowAccessibility::MakeKeyboardOperable() {
  // Labels hold no focus of their own; the connection state and the shop
  // link take it from the keyboard only, so a click still focuses nothing.
  TakeFocusFromKeyboard(window_.Label3);
  TakeFocusFromKeyboard(window_.Label11);
  // The connect button lies beyond the window's edge: Tab must not vanish
  // into it.
  window_.contion->setFocusPolicy(Qt::NoFocus);
  for (QAbstractButton* button : window_.findChildren<QAbstractButton*>()) button->installEventFilter(this);
  ApplyFocusOrder(&window_, window_.FrameKeyBoard);
  // The window opens with the focus in the switch box, as it did before the
  // connection state could take the focus.
  window_.Combo1->setFocus(Qt::OtherFocusReason);
}

bool WindowAccessibility::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event))) {
    // A button outside a dialog ignores Enter; here it clicks, as Space does.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button != nullptr && button->isEnabled() && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      button->click();
      return true;
    }
  }
  if (event->type() == QEvent::DynamicPropertyChange) {
    // The back colour is a property of the toggle: report a change of on or
    // off as a change of the checked state.
    const auto wasOn = toggleWasOn_.find(watched);
    if (wasOn != toggleWasOn_.end()) {
      const bool on = ToggleIsOn(static_cast<QWidget*>(watched));
      if (on != wasOn->second) {
        wasOn->second = on;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent announce(watched, changed);
        QAccessible::updateAccessibility(&announce);
      }
    }
  }
  return false;
}

}  // namespace kestrova::ui
