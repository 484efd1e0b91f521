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

// Each byte becomes two upper-case hex digits, high nibble first, with one blank between bytes:
// {0x0A, 0xFF} gives "0A FF", and an empty vector gives an empty string.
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
  // Flooring to whole days gives midnight of the UTC day, so the remainder is the time of day; for
  // 03:04:05.678 that remainder splits into hours 3, minutes 4, seconds 5 and subseconds 678.
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::milliseconds>(time - day)};
  // The 24-character text and its NUL fit in 32 chars, and the string is built from data() up to
  // that NUL.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
  return text.data();
}

// dump() with no indent puts the whole object on one line; nlohmann::json's default object type
// orders keys by name, so "reports", "shortcut" and "time" come out in that order.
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
  auto started = StartPressWatch(device, env);
  // A watch that could not start ends the command with that status before anything is printed.
  if (const ExitStatus* failed = std::get_if<ExitStatus>(&started)) return ExitCode(*failed);
  PressWatch& watch = *std::get<std::unique_ptr<PressWatch>>(started);
  // The notice goes to err, so out carries only the lines for presses.
  env.err << "kestrova-cli: watching the foot switch " << device.vendorText << ":" << device.productText
          << "; Ctrl+C ends" << std::endl;
  // The deadline is taken once, so the timeout bounds the whole watch rather than each wait for a
  // press.
  const auto deadline = DeadlineAfter(options.timeoutSeconds);
  // Without a count the loop runs until Next reports an end; a count of 0 stops before any press
  // is read and gives Done.
  for (unsigned seen = 0; !options.count || seen < *options.count; ++seen) {
    auto next = watch.Next(deadline, env.err);
    if (const auto* end = std::get_if<PressWatch::End>(&next)) {
      // Only an unplug turns into DeviceNotFound; any other end leaves the loop and the command
      // returns Done.
      if (*end != PressWatch::End::Unplugged) break;
      env.err << "kestrova-cli: the foot switch was unplugged\n";
      return ExitCode(ExitStatus::DeviceNotFound);
    }
    const auto& played = std::get<hid::PlayedEvent>(next);
    // A clock set in the environment takes the place of the system clock for the time field.
    const auto now = env.now ? env.now() : std::chrono::system_clock::now();
    // std::endl flushes after each line, so a reader at the other end of a pipe sees each press as
    // it is played.
    env.out << (options.json ? JsonLine(played, now) : PlayedShortcutText(played.press)) << std::endl;
  }
  return ExitCode(ExitStatus::Done);
}

}  // namespace kestrova::cli
