// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "app/ui/ui_language.h"

class QCommandLineParser;

namespace kestrova::ui {

struct ProgramOptions {
  std::optional<UiLanguage> language;  // --lang: over the system's language
  bool verbose = false;                // --verbose: status-log lines also on standard error
};

// Adds --help, --version, --verbose and --lang to the parser.
void AddProgramOptions(QCommandLineParser& parser);

// Reads the options of a parsed command line, or says why they are wrong.
std::variant<ProgramOptions, QString> ReadProgramOptions(const QCommandLineParser& parser);

// What --help or --version print, from the command line alone (program name
// first), with the application's name and version as set: they need no
// display, so they are answered before the window's application object
// exists. Nothing when the command line asks for neither, or does not parse
// without Qt's own options (-platform, -style, ...), which only the
// application object knows; the full parse then runs with it.
std::optional<QString> HelpOrVersionText(const QStringList& arguments);

}  // namespace kestrova::ui
