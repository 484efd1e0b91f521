// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "hid/win/raw_input_system.h"
#include "hid/win/raw_key_stroke.h"

namespace kestrova::testing {

// Raw Input as a test scripts it: the keyboards and mice the system lists
// (by handle and name) and the events that arrive, one after another, while
// the program dispatches; for the window, each native message it is handed
// is one Event. The events of every device arrive; which are
// read is the program's own filter's choice. The script outlives the
// systems it makes, so a test looks at the registration after the command.
class ScriptedRawInput {
 public:
  struct KeyStroke {
    std::uintptr_t device;
    hid::win::RawKeyStroke stroke;
  };
  struct MouseButtons {
    std::uintptr_t device;
    std::uint16_t flags;
  };
  struct Removal {
    std::uintptr_t device;
  };
  // Runs in the middle of the dispatch, as Ctrl+C's handler would.
  using Action = std::function<void()>;
  using Event = std::variant<KeyStroke, MouseButtons, Removal, Action>;

  // Listed for raw input from now on.
  void AddDevice(std::uintptr_t handle, std::string name);
  void Queue(Event event) { events_.push_back(std::move(event)); }
  // Keystrokes with scan codes of set 1: down, then up in reverse order.
  void QueueKeys(std::uintptr_t device, const std::vector<std::uint16_t>& makeCodes);
  void QueueClick(std::uintptr_t device, std::uint16_t downFlag, std::uint16_t upFlag);
  // The next registration is refused.
  void RefuseRegistration(std::string why) { refusal_ = std::move(why); }

  std::unique_ptr<hid::win::RawInputSystem> MakeSystem();

  bool registered() const { return registered_; }
  int registrations() const { return registrations_; }
  // Events not dispatched yet.
  std::size_t eventsLeft() const { return events_.size(); }
  // Key strokes and mouse records whose data the program read.
  int recordsRead() const { return recordsRead_; }

 private:
  class System;

  std::vector<hid::win::RawInputSystem::Device> devices_;
  std::deque<Event> events_;
  std::optional<std::string> refusal_;
  bool registered_ = false;
  int registrations_ = 0;
  int recordsRead_ = 0;
};

}  // namespace kestrova::testing
