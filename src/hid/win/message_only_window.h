// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A hidden window that only receives messages: never shown, never in the
// foreground, no part of the desktop.

#include "hid/win/win32_api.h"

#include <functional>

namespace kestrova::hid::win {

class MessageOnlyWindow {
 public:
  // Sees every message the window receives, before the default handling.
  using Handler = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

  explicit MessageOnlyWindow(Handler handler);
  MessageOnlyWindow(const MessageOnlyWindow&) = delete;
  MessageOnlyWindow& operator=(const MessageOnlyWindow&) = delete;
  ~MessageOnlyWindow();

  // Null when the window could not be made.
  HWND get() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Handler handler_;
  HWND window_ = nullptr;
};

}  // namespace kestrova::hid::win
