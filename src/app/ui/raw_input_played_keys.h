// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "app/ui/played_keys_follower.h"
#include "hid/wanted_id.h"
#include "hid/win/raw_input_press_source.h"
#include "hid/win/raw_input_system.h"
#include "text/log_text.h"

namespace kestrova::ui {

// What the switch plays, read through Raw Input as Windows lets the window
// read it: registered on the window without an input sink, so only while
// the window is the foreground window, and only while the switch is
// connected; its messages come through the window's native event handler,
// and keystrokes still reach the focused control. Each whole press becomes
// the same status-log lines as where the reports are read.
class RawInputPlayedKeys final : public PlayedKeysFollower {
 public:
  // A registration on the window, made anew each time the switch comes;
  // may make null (then nothing is read).
  using SystemFactory = std::function<std::unique_ptr<hid::win::RawInputSystem>()>;

  RawInputPlayedKeys(SystemFactory makeSystem, std::function<void(const LogText&)> log)
      : makeSystem_(std::move(makeSystem)), log_(std::move(log)) {}

  void Follow(bool connected, const hid::WantedIds& wanted) override;
  void SeeNativeEvent(const QByteArray& eventType, const void* message) override;

 private:
  SystemFactory makeSystem_;
  std::function<void(const LogText&)> log_;
  std::unique_ptr<hid::win::RawInputPressSource> source_;
  hid::win::RawInputSystem* system_ = nullptr;  // the source's
  hid::WantedIds wanted_;
};

}  // namespace kestrova::ui
