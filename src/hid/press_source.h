// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "hid/hid_port.h"
#include "hid/input_report_port.h"
#include "hid/played_event.h"

namespace kestrova::hid {

struct PressSourceStart {
  enum class Status {
    Reading,       // at least one keyboard or mouse interface of the switch is read
    NotFound,      // the switch has no keyboard or mouse interface here (at that path)
    AccessDenied,  // it has, but this user may not read them
    Refused,       // the system would not hand its input over: `problem` says why
  };
  Status status = Status::NotFound;
  std::string problem;
};

// What the switch plays, as whole presses, read the way this system lets a
// program read it: its own keyboard and mouse interfaces, and nothing of any
// other device. Made for one run of watch or verify: reading starts with
// Start and ends when the source is destroyed.
class PressSource {
 public:
  virtual ~PressSource() = default;

  // Starts reading the keyboard and mouse interfaces of the device with
  // these IDs; with `path`, that one interface only. Called once.
  virtual PressSourceStart Start(DeviceIds ids, const std::optional<std::string>& path) = 0;
  // Waits until there are events to take, at most `timeout` (negative: for
  // ever).
  virtual WaitOutcome Wait(std::chrono::milliseconds timeout) = 0;
  // What came since the last call, in order; never blocks.
  virtual std::vector<PlayedEvent> TakeEvents() = 0;
  // False once every interface that was read has gone.
  virtual bool reading() const = 0;
  // Ends the wait under way, or else the next one, as Interrupted. From any
  // thread: a console's Ctrl+C handler may run on one of its own.
  virtual void Interrupt() = 0;
};

}  // namespace kestrova::hid
