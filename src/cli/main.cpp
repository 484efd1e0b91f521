// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli: the foot switch's commands from a terminal or a script.
#include <chrono>
#include <iostream>
#include <thread>

#include "cli/cli_app.h"
#include "hid/platform_port.h"

int main(int argc, char** argv) {
  const auto port = kestrova::hid::MakePlatformPort();
  const kestrova::cli::CliEnvironment environment{
      *port, [](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }, std::cout,
      std::cerr};
  return kestrova::cli::RunCli(argc, argv, environment);
}
