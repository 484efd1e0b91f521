// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <cstdio>
#include <iostream>

#include "app/ui/application_identity.h"
#include "app/ui/caret_blink_timeout.h"
#include "app/ui/program_options.h"
#include "app/ui/program_style.h"
#include "app/ui/termination_signal.h"
#include "app/ui/translations.h"
#include "app/ui/usb_window.h"
#include "hid/platform_input_port.h"
#include "hid/platform_port.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  kestrova::ui::SetApplicationIdentity();
  QApplication::setApplicationVersion(KESTROVA_VERSION);
  kestrova::ui::UseStyleThatDrawsBackColours();

  QCommandLineParser parser;
  kestrova::ui::AddProgramOptions(parser);
  parser.process(app);  // --help, --version and unknown options end the program here
  const auto read = kestrova::ui::ReadProgramOptions(parser);
  if (const QString* error = std::get_if<QString>(&read)) {
    std::fprintf(stderr, "kestrova: %s\n", qUtf8Printable(*error));
    return 1;
  }
  const auto* options = std::get_if<kestrova::ui::ProgramOptions>(&read);

  const kestrova::ui::Translations translations(
      options->language.value_or(kestrova::ui::LanguageForLocale(QLocale::system().name().toStdString())));
  const kestrova::ui::CaretBlinkTimeout caretBlinkTimeout;
  const auto port = kestrova::hid::MakePlatformPort();
  const auto inputs = kestrova::hid::MakePlatformInputPort();
  kestrova::ui::WindowServices services = kestrova::ui::DesktopServices(*port);
  services.inputs = inputs.get();
  if (options->verbose) services.echoStatusLine = kestrova::ui::LineWriter(std::cerr);
  kestrova::ui::USB window(std::move(services));
  const kestrova::ui::TerminationSignal termination([&window] { window.close(); });
  window.Form_Load();
  return QApplication::exec();
}
