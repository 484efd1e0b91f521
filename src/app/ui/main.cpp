// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/ui/program.h"
#include "hid/platform_input_port.h"
#include "hid/platform_port.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(KESTROVA_VERSION);
  return kestrova::ui::RunProgram([] { return kestrova::hid::MakePlatformPort(); },
                                  [] { return kestrova::hid::MakePlatformInputPort(); });
}
