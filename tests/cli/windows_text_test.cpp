// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/win32_api.h"

#include "cli/win/windows_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kestrova::cli::win {
namespace {

TEST(WindowsTextTest, TheCommandLineComesAsUtf8Arguments) {
  struct Case {
    const wchar_t* commandLine;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {L"kestrova-cli.exe list", {"kestrova-cli.exe", "list"}},
      {L"kestrova-cli.exe validate \"C:\\Profile f\u00FCr \u03A9\\p\u00E9.json \u5F00\u5173\"",
       {"kestrova-cli.exe", "validate", "C:\\Profile f\xC3\xBCr \xCE\xA9\\p\xC3\xA9.json \xE5\xBC\x80\xE5\x85\xB3"}},
      {L"\"C:\\Program Files\\Kestrova\\kestrova-cli.exe\" raw \"AA 01 04 01 3A 00 00\"",
       {"C:\\Program Files\\Kestrova\\kestrova-cli.exe", "raw", "AA 01 04 01 3A 00 00"}},
      // Beyond the basic plane: a surrogate pair in the wide text.
      {L"k.exe \U0001F600", {"k.exe", "\xF0\x9F\x98\x80"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLineArguments(c.commandLine), c.arguments);
  }
}

TEST(WindowsTextTest, TheProgramsOwnCommandLineIsRead) {
  const std::vector<std::string> arguments = CommandLineArguments();
  ASSERT_FALSE(arguments.empty());
  EXPECT_NE(arguments[0].find("windows_text_test"), std::string::npos) << arguments[0];
}

// A stream whose standard handle is no console (the tests' output goes to a
// pipe or a file) keeps its own buffer and its bytes; over a console it
// writes wide text while the ConsoleText lives, and its own buffer after.
TEST(WindowsTextTest, AStreamGoesWideOnlyOverAConsoleAndOnlyWhileAsked) {
  DWORD mode = 0;
  const bool console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
  std::ostringstream stream;
  std::streambuf* const own = stream.rdbuf();
  {
    const ConsoleText text(stream, StandardStream::Output);
    EXPECT_EQ(stream.rdbuf() == own, !console);
    if (!console) stream << "p\xC3\xA9";
  }
  EXPECT_EQ(stream.rdbuf(), own);
  if (!console) {
    EXPECT_EQ(stream.str(), "p\xC3\xA9");
  }
}

}  // namespace
}  // namespace kestrova::cli::win
