// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/press_tracker.h"

#include <algorithm>
#include <utility>

namespace kestrova::hid {
namespace {

bool AnySourceDown(const std::vector<InputState>& held) {
  return std::any_of(held.begin(), held.end(), [](const InputState& state) { return state.AnythingDown(); });
}

}  // namespace

// held_ grows to cover any source index. A state with something down is merged into the current
// press: modifiers 0x02 and then 0x01 give 0x03, and keys are kept once each in first-seen order.
// A state with nothing down ends the press only when every source is up. For example, releasing
// the keyboard while a mouse button is still held returns nothing yet.
std::optional<Press> PressTracker::Feed(std::size_t source, const InputState& state) {
  if (source >= held_.size()) held_.resize(source + 1);
  held_[source] = state;
  if (state.AnythingDown()) {
    inPress_ = true;
    current_.modifiers = static_cast<std::uint8_t>(current_.modifiers | state.modifiers);
    current_.buttons = static_cast<std::uint8_t>(current_.buttons | state.buttons);
    for (const std::uint8_t key : state.keys) {
      if (std::find(current_.keys.begin(), current_.keys.end(), key) == current_.keys.end()) {
        current_.keys.push_back(key);
      }
    }
    return std::nullopt;
  }
  if (!inPress_ || AnySourceDown(held_)) return std::nullopt;
  inPress_ = false;
  return std::exchange(current_, Press{});
}

// Clears the source's held state and always drops the current press, even when other sources still
// hold something. Returns whether a press was under way.
bool PressTracker::Forget(std::size_t source) {
  if (source < held_.size()) held_[source] = InputState{};
  const bool dropped = inPress_;
  inPress_ = false;
  current_ = Press{};
  return dropped;
}

}  // namespace kestrova::hid
