// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/message_only_window.h"

namespace kestrova::hid::win {
namespace {

constexpr const wchar_t* kClassName = L"KestrovaMessageOnlyWindow";

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

bool ClassRegistered(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ThisModule();
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

MessageOnlyWindow::MessageOnlyWindow(Handler handler) : handler_(std::move(handler)) {
  if (!ClassRegistered(&MessageOnlyWindow::Procedure)) return;
  // The class being there already is no failure to report if the window
  // fails.
  SetLastError(ERROR_SUCCESS);
  window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), this);
}

MessageOnlyWindow::~MessageOnlyWindow() {
  if (window_ == nullptr) return;
  // Messages sent while it goes are no longer handed to an owner that is
  // going away.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT CALLBACK MessageOnlyWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* owner = reinterpret_cast<MessageOnlyWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (owner != nullptr && owner->handler_) owner->handler_(message, wParam, lParam);
  // Raw input needs the default handling after it was read, to free it.
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kestrova::hid::win
