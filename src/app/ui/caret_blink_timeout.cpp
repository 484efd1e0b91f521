// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/caret_blink_timeout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace kestrova::ui {
namespace {

// Input that shows the user is at the window again.
bool IsUserInput(const QEvent& event) {
  // Key presses, mouse button presses, wheel turns, input-method text and window activation count
  // as the user being back; mouse moves fall to the default branch, so hovering alone never
  // restarts the blinking.
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::WindowActivate: return true;
    default: return false;
  }
}

}  // namespace

// The desktop's flash time is read once, here; ResumeBlinking gives back this value, not one the
// desktop sets later.
CaretBlinkTimeout::CaretBlinkTimeout(std::chrono::milliseconds timeout)
    : flashTime_(QGuiApplication::styleHints()->cursorFlashTime()) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(timeout);
  connect(&quiet_, &QTimer::timeout, this, &CaretBlinkTimeout::StopBlinking);
  // An application-wide filter sees the events of every object, so input in any window restarts
  // the countdown.
  QCoreApplication::instance()->installEventFilter(this);
  quiet_.start();
}

// Gives the desktop's flash time back, so the caret does not stay steady after this object is
// gone.
CaretBlinkTimeout::~CaretBlinkTimeout() { ResumeBlinking(); }

bool CaretBlinkTimeout::eventFilter(QObject* watched, QEvent* event) {
  if (IsUserInput(*event)) {
    ResumeBlinking();
    // Restarting the single-shot timer pushes the deadline out by the full timeout, so blinking
    // stops only after that long with no input.
    quiet_.start();
  }
  // The filter only watches: it never consumes an event.
  return QObject::eventFilter(watched, event);
}

void CaretBlinkTimeout::StopBlinking() {
  // Repeated calls are no-ops, so the flash time is set to 0 only once per quiet spell.
  if (stopped_) return;
  stopped_ = true;
  // A flash time of 0 shows the caret steadily.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CaretBlinkTimeout::ResumeBlinking() {
  if (!stopped_) return;
  stopped_ = false;
  QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}

}  // namespace kestrova::ui
