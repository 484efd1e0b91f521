// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/played_keys_reader.h"

#include <QSocketNotifier>
#include <utility>

#include "keys/played_log.h"

namespace kestrova::ui {

// presses_ works over the same port that Follow lists the switch's interfaces from.
PlayedKeysReader::PlayedKeysReader(hid::InputReportPort& port, std::function<void(const LogText&)> log, QObject* parent)
    : QObject(parent), port_(port), log_(std::move(log)), presses_(port) {}

// The notifiers are made without a parent, so only this loop frees them; they go before CloseAll
// so that none is left watching a closed handle.
PlayedKeysReader::~PlayedKeysReader() {
  for (QSocketNotifier* notifier : notifiers_) delete notifier;
  presses_.CloseAll();
}

void PlayedKeysReader::Follow(bool connected, const hid::WantedIds& wanted) {
  if (!connected || !wanted.usable()) {
    // Taken by reference so each slot is set to null. The vector keeps its size, and a later
    // Follow sees every slot as unwatched.
    for (QSocketNotifier*& notifier : notifiers_) {
      delete notifier;
      notifier = nullptr;
    }
    presses_.CloseAll();
    return;
  }
  presses_.OpenNew(port_.ListInputInterfaces({*wanted.vendor, *wanted.product}));
  for (std::size_t slot = 0; slot < presses_.slotCount(); ++slot) {
    // A slot is watched only when its reader is open and no notifier waits on it yet. Repeated
    // discovery runs while the switch stays connected therefore add no second notifier for the
    // same slot.
    if (presses_.reader(slot) != nullptr && (slot >= notifiers_.size() || notifiers_[slot] == nullptr)) Watch(slot);
  }
}

void PlayedKeysReader::Watch(std::size_t slot) {
  // Grows with nulls so the slot is a valid index: for slot 3 and a size of 1, the size becomes 4
  // and slots 1 and 2 stay null.
  if (slot >= notifiers_.size()) notifiers_.resize(slot + 1, nullptr);
  const int handle = presses_.reader(slot)->waitHandle();
  // Without a usable handle the slot stays null, so the next Follow with the reader still open
  // calls Watch for it again.
  if (handle < 0) return;
  auto* notifier = new QSocketNotifier(handle, QSocketNotifier::Read);
  connect(notifier, &QSocketNotifier::activated, this, [this, slot] { ReadSlot(slot); });
  notifiers_[slot] = notifier;
}

void PlayedKeysReader::ReadSlot(std::size_t slot) {
  for (const hid::PlayedEvent& event : presses_.ReadFrom(slot)) {
    if (event.kind == hid::PlayedEvent::Kind::Press) {
      // Only whole presses are logged; events of any other kind are passed over.
      for (const LogText& line : keys::PlayedLog(event.press.modifiers, event.press.keys, event.press.buttons)) {
        log_(line);
      }
    }
  }
  // A gone interface is closed; its notifier must not fire on a stale handle.
  if (presses_.reader(slot) == nullptr && slot < notifiers_.size() && notifiers_[slot] != nullptr) {
    // This runs inside the notifier's own activated signal, so it is disabled at once and deleted
    // later, not deleted while still emitting.
    notifiers_[slot]->setEnabled(false);
    notifiers_[slot]->deleteLater();
    notifiers_[slot] = nullptr;
  }
}

}  // namespace kestrova::ui
