// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/program.h"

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

namespace kestrova::ui {

int RunProgram(const std::function<std::unique_ptr<hid::HidPort>()>& makePort,
               const std::function<std::unique_ptr<hid::InputReportPort>()>& makeInputs,
               std::function<std::unique_ptr<hid::win::RawInputSystem>(std::uintptr_t window)> windowRawInput) {
  // Both calls come before the window exists; the style must be in place before any widget is
  // made.
  SetApplicationIdentity();
  UseStyleThatDrawsBackColours();

  QCommandLineParser parser;
  AddProgramOptions(parser);
  parser.process(*QCoreApplication::instance());  // --help, --version and unknown options end the program here
  const auto read = ReadProgramOptions(parser);
  // A bad option value goes to standard error and ends the program with exit code 1, before any
  // window or port is made.
  if (const QString* error = std::get_if<QString>(&read)) {
    std::fprintf(stderr, "kestrova: %s\n", qUtf8Printable(*error));
    return 1;
  }
  // Past the error check, the variant holds the options, so this pointer is not null.
  const auto* options = std::get_if<ProgramOptions>(&read);

  // --lang wins; otherwise the system locale name, such as "zh_CN", picks the language. The object
  // lives until exec returns, which keeps its translators installed.
  const Translations translations(
      options->language.value_or(LanguageForLocale(QLocale::system().name().toStdString())));
  const CaretBlinkTimeout caretBlinkTimeout;
  const std::unique_ptr<hid::HidPort> port = makePort();
  // Without makeInputs, inputs stays null, and the window falls back to windowRawInput or reads no
  // played presses at all.
  const std::unique_ptr<hid::InputReportPort> inputs = makeInputs ? makeInputs() : nullptr;
  WindowServices services = DesktopServices(*port);
  services.inputs = inputs.get();
  services.windowRawInput = std::move(windowRawInput);
  if (options->verbose) services.echoStatusLine = LineWriter(std::cerr);
  USB window(std::move(services));
  // Declared after the window, so it is destroyed first. A signal closes the window through its
  // close event, which unloads it.
  const TerminationSignal termination([&window] { window.close(); });
  // The window shows itself and starts disabled; exec then runs until the last window closes.
  window.Form_Load();
  return QApplication::exec();
}

}  // namespace kestrova::ui
