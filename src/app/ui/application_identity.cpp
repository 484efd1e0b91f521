// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/application_identity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

namespace kestrova::ui {

void SetApplicationName() { QCoreApplication::setApplicationName("kestrova"); }

void SetApplicationIdentity() {
  // Shares the name setter with the path that runs before the application object exists, so --help
  // and the running program report one name.
  SetApplicationName();
  QApplication::setWindowIcon(QIcon(":/icons/kestrova-32.png"));
}

}  // namespace kestrova::ui
