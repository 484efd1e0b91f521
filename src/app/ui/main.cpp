// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/ui/application_identity.h"
#include "app/ui/caret_blink_timeout.h"
#include "app/ui/program_options.h"
#include "app/ui/program_style.h"
#include "app/ui/termination_signal.h"
#include "app/ui/translations.h"
#include "app/ui/usb_window.h"
#include "hid/platform_port.h"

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
  kestrova::ui::SetApplicationIdentity();
  kestrova::ui::UseStyleThatDrawsBackColours();

  QCommandLineParser parser;
  kestrova::ui::AddProgramOptions(parser);
  parser.process(app);  // unknown options (and on Windows --help and --version) end the program here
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
  kestrova::ui::WindowServices services = kestrova::ui::DesktopServices(*port);
  if (options->verbose) services.echoStatusLine = kestrova::ui::LineWriter(std::cerr);
  kestrova::ui::USB window(std::move(services));
  const kestrova::ui::TerminationSignal termination([&window] { window.close(); });
  window.Form_Load();
  return QApplication::exec();
}
