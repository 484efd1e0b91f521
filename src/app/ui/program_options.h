// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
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

}  // namespace kestrova::ui
