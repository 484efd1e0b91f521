// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/win32_api.h"

#include "cli/win/console_interrupt.h"

#include <mutex>
#include <utility>

namespace kestrova::cli::win {
namespace {

std::mutex& Guard() {
  // The mutex and the callback are function-local statics, shared by the setter and the handler
  // thread the system starts.
  static std::mutex guard;
  return guard;
}

std::function<void()>& Interrupt() {
  static std::function<void()> interrupt;
  return interrupt;
}

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  // The lock is held across the call, so a CatchConsoleInterrupts that replaces the callback waits
  // until a running call returns.
  const std::lock_guard lock(Guard());
  // FALSE passes the event on to the next handler, which by default ends the process.
  if (!Interrupt()) return FALSE;
  Interrupt()();
  return TRUE;
}

}  // namespace

void CatchConsoleInterrupts(std::function<void()> interrupt) {
  // The static initializer registers the handler once, however often this is called.
  static const bool installed = SetConsoleCtrlHandler(&OnConsoleControl, TRUE) != FALSE;
  (void)installed;
  const std::lock_guard lock(Guard());
  Interrupt() = std::move(interrupt);
}

}  // namespace kestrova::cli::win
