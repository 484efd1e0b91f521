// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_fixture.h"

#include <filesystem>
#include <fstream>

#include "cli/cli_app.h"
#include "hid/report_press_source.h"

namespace kestrova::cli {

// argv[0] is a fixed program name, so each of the test's arguments lands at index 1 or later; the
// pointers come from `args`, which outlives the RunCli call.
int CliOnFakePort::Run(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"kestrova-cli"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::function<std::unique_ptr<hid::PressSource>()> makeSource = pressSource;
  // A set `inputs` wins over `pressSource`: every source the program asks for then reads the
  // queued reports through ReportPressSource, so a test that sets both gets only its reports.
  if (inputs != nullptr) makeSource = [this] { return std::make_unique<hid::ReportPressSource>(*inputs); };
  // A fixed wall clock: 2026-12-13 02:46:40.123 UTC.
  const CliEnvironment environment{
      port,
      [this](int milliseconds) { pauses.push_back(milliseconds); },
      out,
      err,
      makeSource,
      [this](std::function<void()> given) {
        // An empty function counts as taking Ctrl+C back and anything else as catching it, so a
        // catch-then-release command leaves both counters at 1.
        ++(given ? interruptsCaught : interruptsReleased);
        interrupt = std::move(given);
      },
      [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1'797'130'000'123)); }};
  return RunCli(static_cast<int>(argv.size()), argv.data(), environment);
}

std::vector<std::string> CliOnFakePort::VendorReports() const {
  std::vector<std::string> reports;
  for (const auto& written : port.writes()) {
    // Only writes to the switch's vendor path count, each as hex text; writes to any other path
    // are dropped.
    if (written.path == footSwitch.vendorPath()) reports.push_back(testing::HexBytes(written.report));
  }
  return reports;
}

std::string CliOnFakePort::WriteFile(const std::string& name, const std::string& text) const {
  // Tests run side by side (ctest -j): each writes under its own name.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string path = ::testing::TempDir() + "/" + test->test_suite_name() + "." + test->name() + "-" + name;
  // The name is UTF-8, as the program reads it, also on Windows.
  std::ofstream(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary | std::ios::trunc)
      << text;
  // The plain byte path is what a test passes on the command line.
  return path;
}

}  // namespace kestrova::cli
