// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

namespace kestrova::ui {

// The window's two modal message boxes, built but not yet shown. Each has
// exactly the text, title and buttons it is given and no icon.

// OK (the default) and Cancel.
std::unique_ptr<QMessageBox> ConfirmationBox(QWidget* owner, const QString& title, const QString& text);
// OK only, under the application's title.
std::unique_ptr<QMessageBox> InformationBox(QWidget* owner, const QString& text);

}  // namespace kestrova::ui
