// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_raw_input.h"

#include <algorithm>
#include <utility>

#include "hid/win/raw_device_name.h"
#include "hid/win/switch_input_states.h"

namespace kestrova::testing {

using hid::win::RawInputSystem;

// The system reads the script's devices and events and updates the script's counters. Its decoding
// state exists only while it is registered.
class ScriptedRawInput::System final : public RawInputSystem {
 public:
  explicit System(ScriptedRawInput& script) : script_(script) {}

  // Returns a copy of the scripted list, keeping only the names that the program's own name check
  // matches to the wanted ids.
  std::vector<Device> ListSwitchDevices(const hid::WantedIds& wanted) override {
    std::vector<Device> devices = script_.devices_;
    std::erase_if(devices, [&wanted](const Device& device) { return !hid::win::NameCarriesIds(device.name, wanted); });
    return devices;
  }

  // A scripted refusal is returned once and then cleared, so the next registration goes through.
  // Registering again replaces the earlier decoding state, and each success adds one to the count.
  std::optional<std::string> Register(const hid::WantedIds& wanted, StateHandler onState,
                                      RemovalHandler onRemoved) override {
    if (script_.refusal_) return std::exchange(script_.refusal_, std::nullopt);
    // The same filter and decoding as on the Win32 calls; only the names
    // come from the script.
    states_.emplace(
        wanted, [this](std::uintptr_t device) { return NameOf(device); }, std::move(onState), std::move(onRemoved));
    script_.registered_ = true;
    ++script_.registrations_;
    return std::nullopt;
  }

  void Unregister() override {
    states_.reset();
    script_.registered_ = false;
  }

  // Never sleeps: hands on the events one by one until a stop; with none
  // left it times out, or, waiting for ever, quits rather than hang a test.
  DispatchEnd DispatchUntil(std::chrono::steady_clock::time_point deadline) override {
    // The stop flag is checked before each event and cleared when seen, so a stop requested by an
    // Action ends the dispatch before the next event. A deadline of time_point::max() means
    // waiting for ever, which ends as Quit once the events run out.
    for (;;) {
      if (stopRequested_.exchange(false)) return DispatchEnd::Stopped;
      if (script_.events_.empty()) {
        return deadline == std::chrono::steady_clock::time_point::max() ? DispatchEnd::Quit : DispatchEnd::TimedOut;
      }
      Event event = std::move(script_.events_.front());
      script_.events_.pop_front();
      Deliver(event);
    }
  }

  // The flag is atomic so it can be set from a thread other than the dispatching one.
  void RequestStop() override { stopRequested_ = true; }

  // The window's "native message" here is one of the script's events.
  void HandleWindowMessage(const void* message) override {
    // The pointer must point to an Event; a null pointer is ignored.
    if (message != nullptr) Deliver(*static_cast<const Event*>(message));
  }

 private:
  // Looks in the script's current list, so devices added after registration are found; an unknown
  // handle gives nullopt.
  std::optional<std::string> NameOf(std::uintptr_t device) const {
    const auto& devices = script_.devices_;
    const auto found =
        std::find_if(devices.begin(), devices.end(), [device](const Device& each) { return each.handle == device; });
    if (found == devices.end()) return std::nullopt;
    return found->name;
  }

  // Actions run whether or not the system is registered. Removals reach the state without
  // filtering. Key strokes and mouse records count as read only when their device passes the
  // filter.
  void Deliver(const Event& event) {
    if (const auto* action = std::get_if<Action>(&event)) {
      (*action)();
      return;
    }
    if (!states_) return;  // not registered: nothing arrives
    if (const auto* removal = std::get_if<Removal>(&event)) {
      states_->OnRemoved(removal->device);
      return;
    }
    if (const auto* key = std::get_if<KeyStroke>(&event)) {
      if (!states_->Keeps(key->device)) return;
      ++script_.recordsRead_;
      states_->OnKeyStroke(key->device, key->stroke);
      return;
    }
    // Every other alternative has already returned, so this event is MouseButtons.
    const auto& mouse = std::get<MouseButtons>(event);
    if (!states_->Keeps(mouse.device)) return;
    ++script_.recordsRead_;
    states_->OnMouseButtons(mouse.device, mouse.flags);
  }

  ScriptedRawInput& script_;
  std::optional<hid::win::SwitchInputStates> states_;
  std::atomic<bool> stopRequested_{false};
};

void ScriptedRawInput::AddDevice(std::uintptr_t handle, std::string name) {
  devices_.push_back({handle, std::move(name)});
}

// For codes A and B the order is A down, B down, B up, A up, and each release carries the break
// flag.
void ScriptedRawInput::QueueKeys(std::uintptr_t device, const std::vector<std::uint16_t>& makeCodes) {
  for (const std::uint16_t code : makeCodes) Queue(KeyStroke{device, {code, 0, 0}});
  const std::vector<std::uint16_t> releases(makeCodes.rbegin(), makeCodes.rend());
  for (const std::uint16_t code : releases) Queue(KeyStroke{device, {code, hid::win::kKeyBreak, 0}});
}

// Queues two records, the down flag first and then the up flag.
void ScriptedRawInput::QueueClick(std::uintptr_t device, std::uint16_t downFlag, std::uint16_t upFlag) {
  Queue(MouseButtons{device, downFlag});
  Queue(MouseButtons{device, upFlag});
}

// The system holds a reference to this script, so the script must outlive it.
std::unique_ptr<RawInputSystem> ScriptedRawInput::MakeSystem() { return std::make_unique<System>(*this); }

}  // namespace kestrova::testing
