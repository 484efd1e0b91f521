// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the switch plays, read on Windows through Raw Input: Windows keeps
// keyboard and mouse collections to itself and refuses to open them for
// other programs, but hands every program that asks a copy of their input.

#include "hid/win/win32_api.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "hid/input_state.h"
#include "hid/wanted_id.h"
#include "hid/win/message_only_window.h"
#include "hid/win/raw_input_registration.h"
#include "hid/win/switch_input_states.h"

namespace kestrova::hid::win {

// Raw input messages seen, and how many of them came from the switch.
struct RawInputCounts {
  unsigned received = 0;
  unsigned kept = 0;
};

// Registers for the raw input of keyboards and mice, drops at once every
// event whose device name does not carry the wanted IDs (before the event's
// data is read), keeps the input state of each of the switch's keyboard and
// mouse interfaces and hands every change, and every device that goes, to
// the callbacks. Keystrokes and clicks still reach the focused program as
// before.
//
// Windows keeps one raw input registration per process for keyboards and
// one for mice: while a source lives, no other part of the program may
// register them. The source removes its registration when destroyed. All
// calls but RequestStop come from the thread that made the source.
class RawInputSource {
 public:
  using StateHandler = RawStateHandler;
  using RemovalHandler = RawRemovalHandler;

  // For the window: raw input reaches `window` only while it is the
  // foreground window, and the window passes every message it receives to
  // HandleMessage.
  static std::unique_ptr<RawInputSource> ForWindow(HWND window, const WantedIds& wanted, StateHandler onState,
                                                   RemovalHandler onRemoved = {});
  // For watch and verify: a hidden message-only window of the source's own,
  // with an input sink, so the switch is read whichever program has the
  // focus. Its messages arrive while DispatchUntil runs.
  static std::unique_ptr<RawInputSource> InBackground(const WantedIds& wanted, StateHandler onState,
                                                      RemovalHandler onRemoved = {});

  RawInputSource(const RawInputSource&) = delete;
  RawInputSource& operator=(const RawInputSource&) = delete;
  ~RawInputSource();

  // False when the system refused the registration (or, in the background,
  // the hidden window could not be made); registrationError() tells why.
  bool registered() const { return registered_; }
  DWORD registrationError() const { return registrationError_; }

  // Takes WM_INPUT and WM_INPUT_DEVICE_CHANGE and returns true for them;
  // false for any other message. It never consumes a message: the caller
  // passes it on to the default handling all the same, which frees the
  // system's copy of the input.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  enum class DispatchEnd {
    Stopped,   // RequestStop was called (also from the state handler)
    TimedOut,  // the deadline passed
    Quit,      // the thread was asked to quit (WM_QUIT, posted again)
  };
  // Runs this thread's messages until one of the ends. Waits on the message
  // queue, never on a poll loop.
  DispatchEnd DispatchUntil(std::chrono::steady_clock::time_point deadline);
  // Ends DispatchUntil, now or at its next call; each request ends one
  // call. From any thread (a console Ctrl+C handler runs on one of its own).
  void RequestStop();

  // Other IDs from now on; states already handed on stay as they were.
  void SetWanted(const WantedIds& wanted) { states_.SetWanted(wanted); }

  RawInputCounts counts() const { return counts_; }

 private:
  RawInputSource(const WantedIds& wanted, StateHandler onState, RemovalHandler onRemoved);
  void Register(RawInputReach reach, HWND target);
  void OnInput(HRAWINPUT input);
  void OnDeviceRemoved(HANDLE device);

  SwitchInputStates states_;
  RawInputCounts counts_;
  std::unique_ptr<MessageOnlyWindow> ownWindow_;
  bool registered_ = false;
  DWORD registrationError_ = ERROR_SUCCESS;
  std::atomic<bool> stopRequested_{false};
};

}  // namespace kestrova::hid::win
