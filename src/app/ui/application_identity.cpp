// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/application_identity.h"

#include <QApplication>
#include <QIcon>

namespace kestrova::ui {

void SetApplicationIdentity() {
  QApplication::setApplicationName("kestrova");
  QApplication::setWindowIcon(QIcon(":/icons/kestrova-32.png"));
}

}  // namespace kestrova::ui
