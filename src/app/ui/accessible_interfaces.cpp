// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/accessible_interfaces.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

#include "app/ui/back_color.h"
#include "app/ui/clickable_label.h"
#include "app/ui/toggle_colours.h"

namespace kestrova::ui {
namespace {

constexpr const char* kPresentedAs = "kestrovaPresentedAs";
constexpr const char* kToggle = "toggle";
constexpr const char* kLink = "link";

// The name is the accessible name where one is set, else the caption.
QString NameOr(const QWidget* widget, const QString& caption) {
  const QString name = widget->accessibleName();
  return name.isEmpty() ? caption : name;
}

class ToggleInterface final : public QAccessibleWidget {
 public:
  explicit ToggleInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return NameOr(widget(), button()->text());
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = ToggleIsOn(widget());
    return state;
  }
  // The drawn on-cue is part of the button, not a control of its own.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

  QStringList actionNames() const override {
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction() || action == toggleAction()) {
      if (widget()->isEnabled()) button()->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

class LinkInterface final : public QAccessibleWidget {
 public:
  explicit LinkInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Link) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return NameOr(widget(), static_cast<const QLabel*>(widget())->text());
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      if (widget()->isEnabled()) static_cast<ClickableLabel*>(widget())->activate();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

// Asked for the most derived class of an object first, before the
// toolkit's own factory (the last installed factory is asked first).
QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const QVariant presentedAs = widget->property(kPresentedAs);
  if (!presentedAs.isValid()) return nullptr;
  if (presentedAs == kToggle && qobject_cast<QAbstractButton*>(widget) != nullptr) return new ToggleInterface(widget);
  if (presentedAs == kLink && qobject_cast<ClickableLabel*>(widget) != nullptr) return new LinkInterface(widget);
  return nullptr;
}

// An interface made before the control was marked (the toolkit makes them
// as soon as a widget sends its first event while a screen reader listens)
// is dropped, so that the next query asks the factory again.
template <typename Interface>
void Reconsider(QWidget* widget) {
  QAccessibleInterface* current = QAccessible::queryAccessibleInterface(widget);
  if (current != nullptr && dynamic_cast<Interface*>(current) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
  }
}

void InstallFactoryOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace

void PresentAsToggle(QWidget* button) {
  InstallFactoryOnce();
  button->setProperty(kPresentedAs, QString::fromLatin1(kToggle));
  Reconsider<ToggleInterface>(button);
}

void PresentAsLink(QWidget* label) {
  InstallFactoryOnce();
  label->setProperty(kPresentedAs, QString::fromLatin1(kLink));
  Reconsider<LinkInterface>(label);
}

bool ToggleIsOn(const QWidget* button) { return BackColor(button) == kToggleOnColour; }

}  // namespace kestrova::ui
