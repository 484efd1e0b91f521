// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/raw_input_played_keys.h"

#include <utility>

#include "keys/played_log.h"

namespace kestrova::ui {
namespace {

// The event type of Windows' messages in a native event handler.
constexpr const char* kWindowsMessage = "windows_generic_MSG";

bool SameIds(const hid::WantedIds& a, const hid::WantedIds& b) {
  return a.vendor == b.vendor && a.product == b.product;
}

}  // namespace

void RawInputPlayedKeys::Follow(bool connected, const hid::WantedIds& wanted) {
  if (!connected || !wanted.usable()) {
    source_.reset();  // the registration ends with it
    system_ = nullptr;
    return;
  }
  // Read on while all is as it was. Once every interface of the switch has
  // gone (replugged between two discovery runs) or other IDs are typed, it
  // starts again.
  if (source_ && source_->reading() && SameIds(wanted, wanted_)) return;
  // Windows keeps one registration per program: the old one goes first.
  source_.reset();
  system_ = nullptr;
  std::unique_ptr<hid::win::RawInputSystem> system = makeSystem_ ? makeSystem_() : nullptr;
  if (system == nullptr) return;
  hid::win::RawInputSystem* const made = system.get();
  auto source = std::make_unique<hid::win::RawInputPressSource>(std::move(system));
  // Raw Input may list the switch's keyboard a moment after discovery finds
  // the switch; then the next discovery run tries again.
  if (source->Start({*wanted.vendor, *wanted.product}, std::nullopt).status != hid::PressSourceStart::Status::Reading) {
    return;
  }
  source_ = std::move(source);
  system_ = made;
  wanted_ = wanted;
}

void RawInputPlayedKeys::SeeNativeEvent(const QByteArray& eventType, const void* message) {
  if (system_ == nullptr || eventType != kWindowsMessage) return;
  system_->HandleWindowMessage(message);
  for (const hid::PlayedEvent& event : source_->TakeEvents()) {
    if (event.kind != hid::PlayedEvent::Kind::Press) continue;
    for (const LogText& line : keys::PlayedLog(event.press.modifiers, event.press.keys, event.press.buttons)) {
      log_(line);
    }
  }
}

}  // namespace kestrova::ui
