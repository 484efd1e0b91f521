// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "app/ui/played_keys_follower.h"
#include "hid/input_report_port.h"
#include "hid/played_presses.h"
#include "hid/wanted_id.h"
#include "text/log_text.h"

class QSocketNotifier;

namespace kestrova::ui {

// Reads what the switch plays while the window runs: its own keyboard and
// mouse interfaces, opened read-only while it is connected, each waited on
// by a notifier of the window's event loop, so the window never blocks or
// polls. Each whole press becomes status-log lines.
class PlayedKeysReader : public QObject, public PlayedKeysFollower {
  Q_OBJECT

 public:
  PlayedKeysReader(hid::InputReportPort& port, std::function<void(const LogText&)> log, QObject* parent = nullptr);
  ~PlayedKeysReader() override;

  // After every discovery run: opens the interfaces of the switch not open
  // yet while it is connected, closes them all once it is not.
  void Follow(bool connected, const hid::WantedIds& wanted) override;
  // Its notifiers wake it; the window's messages tell it nothing.
  void SeeNativeEvent(const QByteArray& /*eventType*/, const void* /*message*/) override {}

 private:
  void Watch(std::size_t slot);
  void ReadSlot(std::size_t slot);

  hid::InputReportPort& port_;
  std::function<void(const LogText&)> log_;
  hid::PlayedPresses presses_;
  std::vector<QSocketNotifier*> notifiers_;  // by slot; null where none waits
};

}  // namespace kestrova::ui
