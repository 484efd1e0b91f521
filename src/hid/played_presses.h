// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hid/input_report_decoder.h"
#include "hid/input_report_port.h"
#include "hid/played_event.h"
#include "hid/press_tracker.h"

namespace kestrova::hid {

// The switch's keyboard and mouse interfaces, open for reading, turned into
// presses: each report decoded by its interface's descriptor, the states of
// all interfaces joined into one press. Each interface keeps its slot for
// as long as this lives, so a caller may key its waiting on the slot.
class PlayedPresses {
 public:
  explicit PlayedPresses(InputReportPort& port) : port_(port) {}

  struct OpenResult {
    std::size_t opened = 0;        // newly opened by this call
    std::size_t accessDenied = 0;  // present, but this user may not read them
  };
  // Opens every interface of the list that is not open already.
  OpenResult OpenNew(const std::vector<InputInterface>& interfaces);
  void CloseAll();

  std::size_t slotCount() const { return slots_.size(); }
  // The open reader of a slot; null once it is closed.
  InputReader* reader(std::size_t slot) const { return slots_[slot].reader.get(); }
  const std::string& path(std::size_t slot) const { return slots_[slot].path; }
  std::vector<InputReader*> openReaders() const;
  bool anyOpen() const;

  // Reads everything that waits on the slot's interface, never blocking.
  std::vector<PlayedEvent> ReadFrom(std::size_t slot);
  // Reads every open interface.
  std::vector<PlayedEvent> ReadAll();

 private:
  struct Slot {
    std::string path;
    std::unique_ptr<InputReportDecoder> decoder;
    std::unique_ptr<InputReader> reader;
  };

  void Close(std::size_t slot, std::vector<PlayedEvent>& events);

  InputReportPort& port_;
  std::vector<Slot> slots_;
  PressTracker tracker_;
  std::vector<RawReport> pressReports_;
};

}  // namespace kestrova::hid
