// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/watch_command.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/played_shortcut.h"
#include "cli/press_watch.h"

namespace kestrova::cli {
namespace {

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

// UTC to the millisecond: 2026-12-13T03:04:05.678Z.
std::string IsoTime(std::chrono::system_clock::time_point time) {
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::ostringstream text;
  text << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << millis << 'Z';
  return text.str();
}

std::string JsonLine(const hid::PlayedEvent& played, std::chrono::system_clock::time_point time) {
  nlohmann::json reports = nlohmann::json::array();
  for (const hid::RawReport& report : played.reports) {
    reports.push_back({{"interface", report.path}, {"bytes", HexBytes(report.bytes)}});
  }
  const nlohmann::json line = {
      {"time", IsoTime(time)}, {"shortcut", PlayedShortcutText(played.press)}, {"reports", reports}};
  return line.dump();
}

}  // namespace

int WatchCommand(const WatchOptions& options, const DeviceChoice& device, const CliEnvironment& env) {
  if (env.inputs == nullptr) {
    env.err << "kestrova-cli: this build cannot read what the switch plays\n";
    return ExitCode(ExitStatus::DeviceNotFound);
  }
  PressWatch watch(*env.inputs);
  const ExitStatus opened = watch.Open(device, env.err);
  if (opened != ExitStatus::Done) return ExitCode(opened);
  if (env.catchInterrupts) env.catchInterrupts();
  env.err << "kestrova-cli: watching the foot switch " << device.vendorText << ":" << device.productText
          << "; Ctrl+C ends" << std::endl;
  const auto deadline = DeadlineAfter(options.timeoutSeconds);
  for (unsigned seen = 0; !options.count || seen < *options.count; ++seen) {
    auto next = watch.Next(deadline, env.err);
    if (const auto* end = std::get_if<PressWatch::End>(&next)) {
      if (*end != PressWatch::End::Unplugged) break;
      env.err << "kestrova-cli: the foot switch was unplugged\n";
      return ExitCode(ExitStatus::DeviceNotFound);
    }
    const auto& played = std::get<hid::PlayedEvent>(next);
    const auto now = env.now ? env.now() : std::chrono::system_clock::now();
    env.out << (options.json ? JsonLine(played, now) : PlayedShortcutText(played.press)) << std::endl;
  }
  return ExitCode(ExitStatus::Done);
}

}  // namespace kestrova::cli
