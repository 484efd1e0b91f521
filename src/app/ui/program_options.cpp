// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/program_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace kestrova::ui {
namespace {

// One name serves adding, testing and reading each option, so they cannot drift apart.
const QString kVerbose = QStringLiteral("verbose");
const QString kLang = QStringLiteral("lang");

}  // namespace

void AddProgramOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral("Programs a USB HID foot switch."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({kVerbose, QStringLiteral("Also write each status-log line to standard error.")});
  parser.addOption(
      {kLang, QStringLiteral("Language of the window: zh or en (default: the system's)."), QStringLiteral("zh|en")});
}

std::optional<QString> HelpOrVersionText(const QStringList& arguments) {
  // A parser of its own, separate from the application's, so this early check leaves the later
  // full parse untouched.
  QCommandLineParser parser;
  AddProgramOptions(parser);
  // parse, unlike process, returns false on an option it does not know, such as Qt's "-platform".
  // That case and an empty list both give nothing.
  if (arguments.isEmpty() || !parser.parse(arguments)) return std::nullopt;
  if (parser.isSet(QStringLiteral("help"))) {
    // Without an application object Qt cannot know the program's name.
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), arguments.first());
    return text;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    // For example the application name, a space, the version and a newline.
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
  }
  return std::nullopt;
}

std::variant<ProgramOptions, QString> ReadProgramOptions(const QCommandLineParser& parser) {
  ProgramOptions options;
  options.verbose = parser.isSet(kVerbose);
  // The value is compared exactly: "en" is accepted, while "EN" or "english" gives the error
  // below.
  if (parser.isSet(kLang)) {
    const QString lang = parser.value(kLang);
    if (lang == QStringLiteral("zh")) {
      options.language = UiLanguage::Chinese;
    } else if (lang == QStringLiteral("en")) {
      options.language = UiLanguage::English;
    } else {
      // This message is what RunProgram prints before it exits with code 1.
      return QStringLiteral("--lang takes zh or en, not \"%1\".").arg(lang);
    }
  }
  return options;
}

}  // namespace kestrova::ui
