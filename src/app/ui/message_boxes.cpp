// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/message_boxes.h"

#include "app/ui/application_identity.h"

namespace kestrova::ui {
namespace {

// A box without an icon, modal to the whole application, with Ok as the default button, so Enter
// picks Ok even when Cancel is offered. The caller owns the box through the returned pointer.
std::unique_ptr<QMessageBox> PlainBox(QWidget* owner, const QString& title, const QString& text,
                                      QMessageBox::StandardButtons buttons) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, buttons, owner);
  box->setWindowModality(Qt::ApplicationModal);
  box->setDefaultButton(QMessageBox::Ok);
  return box;
}

}  // namespace

std::unique_ptr<QMessageBox> ConfirmationBox(QWidget* owner, const QString& title, const QString& text) {
  return PlainBox(owner, title, text, QMessageBox::Ok | QMessageBox::Cancel);
}

std::unique_ptr<QMessageBox> InformationBox(QWidget* owner, const QString& text) {
  // Information boxes always carry the application's title and only an Ok button.
  return PlainBox(owner, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok);
}

}  // namespace kestrova::ui
