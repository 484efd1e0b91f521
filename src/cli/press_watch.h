// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <variant>

#include "cli/cli_app.h"
#include "cli/device_session.h"
#include "cli/exit_status.h"
#include "hid/played_event.h"
#include "hid/press_source.h"

namespace kestrova::cli {

// The presses that the foot switch plays, for watch and verify: its
// keyboard and mouse interfaces found by the IDs (or the one --device
// names), read only, waited on until a press ends.
class PressWatch {
 public:
  explicit PressWatch(std::unique_ptr<hid::PressSource> source) : source_(std::move(source)) {}
  PressWatch(const PressWatch&) = delete;
  PressWatch& operator=(const PressWatch&) = delete;
  // Ctrl+C is let go before the source ends.
  ~PressWatch();

  // Done when at least one interface opened; otherwise says why on `err`
  // and returns DeviceNotFound or AccessDenied.
  ExitStatus Open(const DeviceChoice& device, std::ostream& err);
  // From now until the watch ends, Ctrl+C ends a wait as Interrupted.
  void CatchInterrupts(const std::function<void(std::function<void()>)>& catchInterrupts);

  enum class End { TimedOut, Interrupted, Unplugged };
  // The next whole press, or why none came before `deadline` (none: wait
  // for ever). Problems with single reports are told on `err` as they come.
  std::variant<hid::PlayedEvent, End> Next(std::optional<std::chrono::steady_clock::time_point> deadline,
                                           std::ostream& err);

 private:
  std::unique_ptr<hid::PressSource> source_;
  std::function<void(std::function<void()>)> catchInterrupts_;
  std::deque<hid::PlayedEvent> ready_;
};

// The start that watch and verify share: the switch's interfaces read and
// Ctrl+C set to end a wait. The watch, or the exit status that says why
// there is none (told on the environment's error stream).
std::variant<std::unique_ptr<PressWatch>, ExitStatus> StartPressWatch(const DeviceChoice& device,
                                                                      const CliEnvironment& env);

// How long --timeout S gives, from now; none when no timeout was given.
std::optional<std::chrono::steady_clock::time_point> DeadlineAfter(std::optional<double> seconds);

}  // namespace kestrova::cli
