// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli: the foot switch's commands from a terminal or a script.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_app.h"
#include "hid/platform_port.h"

#ifdef _WIN32
#include "cli/win/windows_text.h"
#endif

namespace {

int RunWithText(int argc, const char* const* argv) {
  const auto port = kestrova::hid::MakePlatformPort();
  const kestrova::cli::CliEnvironment environment{
      *port, [](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }, std::cout,
      std::cerr};
  return kestrova::cli::RunCli(argc, argv, environment);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Text in and out is UTF-8 inside the program, whatever the code page.
  const std::vector<std::string> arguments = kestrova::cli::win::CommandLineArguments();
  std::vector<const char*> utf8Argv;
  for (const std::string& argument : arguments) utf8Argv.push_back(argument.c_str());
  const kestrova::cli::win::ConsoleText out(std::cout, kestrova::cli::win::StandardStream::Output);
  const kestrova::cli::win::ConsoleText err(std::cerr, kestrova::cli::win::StandardStream::Error);
  if (!utf8Argv.empty()) return RunWithText(static_cast<int>(utf8Argv.size()), utf8Argv.data());
#endif
  return RunWithText(argc, argv);
}
