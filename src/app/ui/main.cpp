// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "app/ui/application_identity.h"
#include "app/ui/program.h"
#include "app/ui/program_options.h"
#include "hid/platform_input_port.h"
#include "hid/platform_port.h"
#include "hid/platform_press_source.h"

int main(int argc, char* argv[]) {
  kestrova::ui::SetApplicationName();
  QCoreApplication::setApplicationVersion(KESTROVA_VERSION);
#ifndef _WIN32
  // No display needed for these (a terminal over ssh, a container). On
  // Windows the program has no console: Qt shows them in a message box.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (const std::optional<QString> text = kestrova::ui::HelpOrVersionText(arguments)) {
    std::fputs(qUtf8Printable(*text), stdout);
    return 0;
  }
#endif
  QApplication app(argc, argv);
  return kestrova::ui::RunProgram([] { return kestrova::hid::MakePlatformPort(); },
                                  [] { return kestrova::hid::MakePlatformInputPort(); },
                                  kestrova::hid::MakePlatformWindowRawInput);
}
