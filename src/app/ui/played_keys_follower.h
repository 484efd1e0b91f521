// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "hid/wanted_id.h"

namespace kestrova::ui {

// Logs what the switch plays while the window runs, read the way the
// platform lets the window read it.
class PlayedKeysFollower {
 public:
  virtual ~PlayedKeysFollower() = default;

  // After every discovery run: reads while the switch is connected, stops
  // once it is not (or the window unloads).
  virtual void Follow(bool connected, const hid::WantedIds& wanted) = 0;
  // Each message of the window system for the window, as the window's
  // native event handler sees it; it is never consumed.
  virtual void SeeNativeEvent(const QByteArray& eventType, const void* message) = 0;
};

}  // namespace kestrova::ui
