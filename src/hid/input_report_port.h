// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "hid/hid_port.h"

namespace kestrova::hid {

// One keyboard or mouse interface of the switch, found without opening it.
struct InputInterface {
  std::string path;
  std::vector<std::uint8_t> reportDescriptor;
};

enum class ReadStatus {
  Report,      // one whole input report
  NothingYet,  // nothing waiting now
  Gone,        // the interface is gone (unplugged) or failed: close it
};

// One interface open for reading only; closes it when destroyed.
class InputReader {
 public:
  virtual ~InputReader() = default;
  // What a notifier waits on: a file descriptor, or -1 where there is none.
  virtual int waitHandle() const = 0;
  // Takes one report if one is waiting; never blocks.
  virtual ReadStatus Read(std::vector<std::uint8_t>& report) = 0;
};

struct OpenedReader {
  std::unique_ptr<InputReader> reader;  // null when the open failed
  OpenFailure failure = OpenFailure::None;
};

enum class WaitOutcome {
  Ready,  // some reader has something to read (or is gone)
  TimedOut,
  Interrupted,  // a signal came: the user wants to stop
};

// What the switch plays, read from its own keyboard and mouse interfaces.
// The input of any other device is never opened or read.
class InputReportPort {
 public:
  virtual ~InputReportPort() = default;

  // The keyboard and mouse interfaces of the device with these IDs, in a
  // stable order. Nothing is opened to find them.
  virtual std::vector<InputInterface> ListInputInterfaces(DeviceIds ids) = 0;
  // Opens one for reading only, without blocking.
  virtual OpenedReader OpenForReading(const std::string& path) = 0;
  // Waits until one of the readers has something, at most `timeout`; a
  // negative timeout waits for ever.
  virtual WaitOutcome Wait(std::span<InputReader* const> readers, std::chrono::milliseconds timeout) = 0;
};

}  // namespace kestrova::hid
