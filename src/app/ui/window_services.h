// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

#include "app/ui/status_line.h"
#include "hid/hid_port.h"
#include "hid/input_report_port.h"
#include "hid/win/raw_input_system.h"

class QWidget;

namespace kestrova::ui {

// Everything the window reaches outside itself, so tests can stand in for it.
struct WindowServices {
  hid::HidPort* port = nullptr;
  // What the switch plays, logged as it plays it: its reports through
  // `inputs`, or else its keystrokes and clicks through Raw Input on the
  // window whose native handle `windowRawInput` is given. Either may be
  // left empty.
  hid::InputReportPort* inputs = nullptr;
  std::function<std::unique_ptr<hid::win::RawInputSystem>(std::uintptr_t window)> windowRawInput;
  std::function<void(int milliseconds)> sleep;  // blocks the window's thread
  std::function<LocalDateTime()> now;           // local date and time
  // A modal box with OK (the default) and Cancel; true for OK.
  std::function<bool(QWidget* owner, const QString& title, const QString& text)> confirm;
  // A modal message with an OK button and the application's title.
  std::function<void(QWidget* owner, const QString& text)> inform;
  std::function<void(const QString& url)> openUrl;
  // Each status-log line as it is added, exactly as the list shows it; may
  // be left empty.
  std::function<void(const QString& line)> echoStatusLine;
};

// The real ones: thread sleep, the system clock, message boxes, the desktop's
// URL handler, over the given port.
WindowServices DesktopServices(hid::HidPort& port);

// Writes each line to the stream in UTF-8, one per line, as it comes.
std::function<void(const QString& line)> LineWriter(std::ostream& out);

}  // namespace kestrova::ui
