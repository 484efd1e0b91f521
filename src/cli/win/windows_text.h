// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/wide_text.h"

namespace kestrova::cli::win {

// The program's arguments in UTF-8, read from the wide command line: the
// narrow argv of main holds them in the system's code page, which loses
// whatever it cannot spell (a profile under a path in another script).
std::vector<std::string> CommandLineArguments(const wchar_t* commandLine);
std::vector<std::string> CommandLineArguments();

enum class StandardStream { Output, Error };

// While it lives, `stream` writes to the console behind the standard
// stream `standard` as wide text, so its UTF-8 shows
// right in any console code page. When that handle is no console (a pipe, a
// file) the stream is left alone and its UTF-8 bytes go out unchanged.
class ConsoleText {
 public:
  ConsoleText(std::ostream& stream, StandardStream standard);
  ConsoleText(const ConsoleText&) = delete;
  ConsoleText& operator=(const ConsoleText&) = delete;
  ~ConsoleText();

 private:
  std::ostream& stream_;
  std::unique_ptr<WideTextStreamBuf> console_;
  std::streambuf* previous_ = nullptr;
};

}  // namespace kestrova::cli::win
