// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

namespace kestrova::ui {

// Turns SIGTERM and SIGINT into a call on the event loop, so that a desktop
// session ending the program (or Ctrl+C in its terminal) closes the window
// the ordinary way: its unload closes the device handles and logs it.
// Does nothing where the system has no such signals. One instance at a time.
class TerminationSignal : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignal(std::function<void()> onSignal, QObject* parent = nullptr);
  ~TerminationSignal() override;

 private:
  std::function<void()> onSignal_;
  QObject* notifier_ = nullptr;
};

}  // namespace kestrova::ui
