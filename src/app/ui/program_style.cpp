// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/program_style.h"

#include <QApplication>
#include <QString>

namespace kestrova::ui {

// Qt's Fusion style is available on every platform; it must be set before widgets are made.
void UseStyleThatDrawsBackColours() { QApplication::setStyle(QStringLiteral("Fusion")); }

}  // namespace kestrova::ui
