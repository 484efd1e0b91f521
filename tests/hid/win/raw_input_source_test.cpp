// SPDX-License-Identifier: GPL-3.0-or-later
// Raw Input on the real Win32 calls (run under wine here): the registration
// each use asks for and takes back, the names of the devices the system
// lists, input from any other device never reaching the handler, and
// watch's reading of presses on top of it.

#include "hid/win/raw_input_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "hid/foot_switch_ids.h"
#include "hid/win/raw_device_name.h"
#include "hid/win/raw_input_devices.h"
#include "hid/win/raw_input_press_source.h"
#include "hid/win/raw_input_record.h"
#include "hid/win/system_raw_input.h"

namespace kestrova::hid::win {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

const WantedIds kSwitch = WantedIds::Parse("2704", "2018");
// Long enough for a loaded emulator; the waits end as soon as their
// condition holds.
constexpr seconds kBound{20};

std::vector<RAWINPUTDEVICE> RegisteredDevices() {
  UINT count = 0;
  if (GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE)) != 0) return {};
  std::vector<RAWINPUTDEVICE> devices(count);
  if (count == 0) return devices;
  const UINT listed = GetRegisteredRawInputDevices(devices.data(), &count, sizeof(RAWINPUTDEVICE));
  devices.resize(listed == static_cast<UINT>(-1) ? 0 : listed);
  return devices;
}

SwitchDeviceFilter::NameLookup SystemNames() {
  return [](std::uintptr_t device) { return ReadRawInputDeviceName(reinterpret_cast<HANDLE>(device)); };
}

// Wine adds its virtual keyboard and mouse a moment after its server starts,
// and a test process may be the one that starts it: the list is asked again
// until `enough` holds, or the bound.
template <typename Enough>
std::vector<RawInputDevice> ListedOnce(Enough enough) {
  const auto deadline = Clock::now() + kBound;
  for (;;) {
    std::vector<RawInputDevice> devices = ListRawInputKeyboardsAndMice();
    if (enough(devices) || Clock::now() >= deadline) return devices;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

// A source in the background. Now and then a loaded wine refuses the hidden
// window for a moment, with no reason given (seen once in 50 runs); it is
// asked again until it is there, and the refusals are told.
std::unique_ptr<RawInputSource> StartedInBackground(const WantedIds& wanted,
                                                    const RawInputSource::StateHandler& onState) {
  const auto deadline = Clock::now() + kBound;
  for (int refused = 0;; ++refused) {
    auto source = RawInputSource::InBackground(wanted, onState);
    if (source->registered() || Clock::now() >= deadline) {
      if (refused > 0) std::cout << "the hidden window was refused " << refused << " times\n";
      return source;
    }
    std::this_thread::yield();
  }
}

struct Recorded {
  std::vector<InputState> states;
  RawInputSource::StateHandler Handler() {
    return [this](std::uintptr_t, const InputState& state) { states.push_back(state); };
  }
};

TEST(RawInputRegistration, OnlyWatchAndVerifyReadInTheBackground) {
  const HWND target = reinterpret_cast<HWND>(std::uintptr_t{0x1234});
  for (const auto& [reach, sink] : {std::pair{RawInputReach::ForegroundWindow, DWORD{0}},
                                    std::pair{RawInputReach::InputSink, DWORD{RIDEV_INPUTSINK}}}) {
    const auto devices = RegistrationsFor(reach, target);
    EXPECT_EQ(devices[0].usUsagePage, 1);
    EXPECT_EQ(devices[0].usUsage, 6);  // keyboard
    EXPECT_EQ(devices[1].usUsagePage, 1);
    EXPECT_EQ(devices[1].usUsage, 2);  // mouse
    for (const RAWINPUTDEVICE& device : devices) {
      // Never RIDEV_NOLEGACY or RIDEV_CAPTUREMOUSE: the focused program
      // keeps its keystrokes and clicks.
      EXPECT_EQ(device.dwFlags, RIDEV_DEVNOTIFY | sink);
      EXPECT_EQ(device.hwndTarget, target);
    }
  }
  for (const RAWINPUTDEVICE& device : Removals()) {
    EXPECT_EQ(device.dwFlags, RIDEV_REMOVE);
    EXPECT_EQ(device.hwndTarget, nullptr);
  }
}

TEST(RawInputSource, InTheBackgroundAHiddenWindowHoldsTheSinkUntilTheSourceEnds) {
  ASSERT_TRUE(RegisteredDevices().empty());
  Recorded recorded;
  auto source = StartedInBackground(kSwitch, recorded.Handler());
  ASSERT_TRUE(source->registered()) << source->registrationError();

  const std::vector<RAWINPUTDEVICE> devices = RegisteredDevices();
  ASSERT_EQ(devices.size(), 2u);
  for (const RAWINPUTDEVICE& device : devices) {
    EXPECT_NE(device.dwFlags & RIDEV_INPUTSINK, 0u);
    ASSERT_NE(device.hwndTarget, nullptr);
    EXPECT_TRUE(IsWindow(device.hwndTarget));
    EXPECT_FALSE(IsWindowVisible(device.hwndTarget));
    // A message-only window: not a child of the desktop.
    EXPECT_NE(GetAncestor(device.hwndTarget, GA_PARENT), GetDesktopWindow());
  }
  const HWND hidden = devices[0].hwndTarget;

  source.reset();
  EXPECT_TRUE(RegisteredDevices().empty());
  EXPECT_FALSE(IsWindow(hidden));
}

TEST(RawInputSource, ForTheWindowNoInputSinkAndNoHiddenWindow) {
  // Any window of the program serves; one that needs no desktop here.
  const MessageOnlyWindow window([](UINT, WPARAM, LPARAM) {});
  ASSERT_NE(window.get(), nullptr);
  {
    Recorded recorded;
    const auto source = RawInputSource::ForWindow(window.get(), kSwitch, recorded.Handler());
    ASSERT_TRUE(source->registered()) << source->registrationError();
    const std::vector<RAWINPUTDEVICE> devices = RegisteredDevices();
    ASSERT_EQ(devices.size(), 2u);
    for (const RAWINPUTDEVICE& device : devices) {
      EXPECT_EQ(device.dwFlags & RIDEV_INPUTSINK, 0u);
      EXPECT_EQ(device.hwndTarget, window.get());
    }
  }
  EXPECT_TRUE(RegisteredDevices().empty());
}

TEST(RawInputDevices, TheKeyboardsAndMiceListedAreNotTheSwitch) {
  const bool expected = std::getenv("KESTROVA_EXPECT_HID") != nullptr;
  const std::vector<RawInputDevice> devices =
      ListedOnce([expected](const std::vector<RawInputDevice>& listed) { return !expected || !listed.empty(); });
  if (expected) {
    EXPECT_FALSE(devices.empty());
  }
  if (devices.empty()) GTEST_SKIP() << "the system lists no keyboard or mouse for raw input";

  EXPECT_TRUE(ListSwitchInputDevices(kSwitch).empty());
  SwitchDeviceFilter filter(kSwitch, SystemNames());
  for (const RawInputDevice& device : devices) {
    std::cout << "raw input " << (device.type == RIM_TYPEKEYBOARD ? "keyboard" : "mouse") << ": " << device.name
              << "\n";
    EXPECT_TRUE(device.type == RIM_TYPEKEYBOARD || device.type == RIM_TYPEMOUSE) << device.type;
    EXPECT_FALSE(filter.Keeps(reinterpret_cast<std::uintptr_t>(device.handle))) << device.name;
    // Wanting a listed device's own IDs finds it and keeps its input: both
    // read the names the system gives.
    if (const std::optional<DeviceIds> ids = IdsFromDeviceName(device.name)) {
      const WantedIds its{ids->vendor, ids->product};
      SwitchDeviceFilter itsFilter(its, SystemNames());
      EXPECT_TRUE(itsFilter.Keeps(reinterpret_cast<std::uintptr_t>(device.handle))) << device.name;
      const std::vector<RawInputDevice> found = ListSwitchInputDevices(its);
      EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&device](const RawInputDevice& each) {
        return each.handle == device.handle;
      })) << device.name;
    }
  }
}

TEST(RawInputSource, InputFromAnotherDeviceNeverReachesTheHandler) {
  Recorded recorded;
  auto source = StartedInBackground(kSwitch, recorded.Handler());
  ASSERT_TRUE(source->registered()) << source->registrationError();

  // A mouse "movement" of nothing: harmless wherever this runs. Made by a
  // program, it comes from no device, like input from any device but the
  // switch must be dropped.
  INPUT nothing{};
  nothing.type = INPUT_MOUSE;
  nothing.mi.dwFlags = MOUSEEVENTF_MOVE;
  const auto deadline = Clock::now() + kBound;
  ASSERT_EQ(SendInput(1, &nothing, sizeof nothing), 1u);
  while (source->counts().received == 0 && Clock::now() < deadline) {
    source->DispatchUntil(std::min(deadline, Clock::now() + milliseconds(100)));
  }
  if (source->counts().received == 0) GTEST_SKIP() << "the system delivered no raw input to the input sink";
  EXPECT_EQ(source->counts().kept, 0u);
  EXPECT_TRUE(recorded.states.empty());
}

// Windows gives input that a program makes no device, so it is dropped
// there (above). Wine hands it to its virtual keyboard and mouse, whose names
// carry IDs: wanting those IDs, made-up input runs the whole road that the
// switch's input takes on Windows.
bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::optional<DeviceIds> IdsOfTheListedDevice(DWORD type) {
  const auto ofType = [type](const std::vector<RawInputDevice>& devices) -> std::optional<DeviceIds> {
    for (const RawInputDevice& device : devices) {
      if (device.type == type) return IdsFromDeviceName(device.name);
    }
    return std::nullopt;
  };
  return ofType(ListedOnce([&ofType](const std::vector<RawInputDevice>& devices) { return ofType(devices); }));
}

INPUT Key(WORD scanCode, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = scanCode;
  input.ki.dwFlags = KEYEVENTF_SCANCODE | flags;
  return input;
}

INPUT Mouse(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

// The states that `inputs` lead to, read by a source that takes the device
// of `type` for the switch; waits until `expected` states came or the bound.
std::vector<InputState> PlayedThrough(DWORD type, std::vector<INPUT> inputs, std::size_t expected) {
  const std::optional<DeviceIds> ids = IdsOfTheListedDevice(type);
  if (!ids) {
    ADD_FAILURE() << "wine lists no device of type " << type << " with IDs";
    return {};
  }
  Recorded recorded;
  auto source = StartedInBackground(WantedIds{ids->vendor, ids->product}, recorded.Handler());
  if (!source->registered()) {
    ADD_FAILURE() << "not registered: " << source->registrationError();
    return {};
  }
  if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
    ADD_FAILURE() << "SendInput refused";
    return {};
  }
  const auto deadline = Clock::now() + kBound;
  while (recorded.states.size() < expected && Clock::now() < deadline) {
    source->DispatchUntil(std::min(deadline, Clock::now() + milliseconds(100)));
  }
  EXPECT_EQ(recorded.states.size(), expected)
      << "raw input messages: " << source->counts().received << ", " << source->counts().kept << " of them kept";
  return recorded.states;
}

TEST(RawInputSource, UnderWineMadeUpInputRunsTheWholeRoad) {
  if (!UnderWine()) GTEST_SKIP() << "only wine gives made-up input a device";
  constexpr WORD kCtrl = 0x1D;
  constexpr WORD kF1 = 0x3B;
  EXPECT_EQ(PlayedThrough(RIM_TYPEKEYBOARD,
                          {Key(kCtrl, 0), Key(kF1, 0), Key(kF1, KEYEVENTF_KEYUP), Key(kCtrl, KEYEVENTF_KEYUP)}, 4),
            (std::vector<InputState>{{0x01, {}, 0}, {0x01, {0x3A}, 0}, {0x01, {}, 0}, {}}));
  EXPECT_EQ(PlayedThrough(RIM_TYPEMOUSE, {Mouse(MOUSEEVENTF_MIDDLEDOWN), Mouse(MOUSEEVENTF_MIDDLEUP)}, 2),
            (std::vector<InputState>{{0, {}, 0x04}, {}}));
}

TEST(RawInputSource, DispatchEndsAtItsDeadlineAtAStopOrAtAQuit) {
  Recorded recorded;
  auto source = StartedInBackground(kSwitch, recorded.Handler());
  ASSERT_TRUE(source->registered()) << source->registrationError();

  auto start = Clock::now();
  EXPECT_EQ(source->DispatchUntil(start + milliseconds(50)), RawInputSource::DispatchEnd::TimedOut);
  EXPECT_GE(Clock::now() - start, milliseconds(50));

  // Ctrl+C's handler runs on a thread of its own.
  start = Clock::now();
  std::thread stopper([&source] { source->RequestStop(); });
  EXPECT_EQ(source->DispatchUntil(start + kBound), RawInputSource::DispatchEnd::Stopped);
  stopper.join();
  EXPECT_LT(Clock::now() - start, kBound);
  // One stop ends one dispatch.
  EXPECT_EQ(source->DispatchUntil(Clock::now() + milliseconds(10)), RawInputSource::DispatchEnd::TimedOut);

  PostQuitMessage(3);
  EXPECT_EQ(source->DispatchUntil(Clock::now() + kBound), RawInputSource::DispatchEnd::Quit);
  // Left for the thread's own loop.
  MSG quit;
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 3u);
}

TEST(RawInputSource, TakesOnlyRawInputMessages) {
  Recorded recorded;
  auto source = StartedInBackground(kSwitch, recorded.Handler());
  // A device that never sent anything leaves: no press to end.
  EXPECT_TRUE(source->HandleMessage(WM_INPUT_DEVICE_CHANGE, GIDC_REMOVAL, 0x77));
  EXPECT_TRUE(source->HandleMessage(WM_INPUT_DEVICE_CHANGE, GIDC_ARRIVAL, 0x77));
  EXPECT_FALSE(source->HandleMessage(WM_KEYDOWN, VK_F1, 0));
  EXPECT_FALSE(source->HandleMessage(WM_CHAR, 'a', 0));
  EXPECT_TRUE(recorded.states.empty());
  EXPECT_EQ(source->counts().received, 0u);
}

}  // namespace
}  // namespace kestrova::hid::win

namespace kestrova::hid::win {
namespace {

// A registration of SystemRawInput, asked again (bounded) while a loaded
// wine refuses the hidden window for a moment, as above.
std::optional<std::string> Registered(SystemRawInput& system, const WantedIds& wanted) {
  const auto deadline = Clock::now() + kBound;
  for (;;) {
    std::optional<std::string> refused = system.Register(wanted, {}, {});
    if (!refused || Clock::now() >= deadline) return refused;
    std::this_thread::yield();
  }
}

TEST(SystemRawInput, TheWindowReadsWithoutAnInputSinkWatchWithOneAndBothEnd) {
  const MessageOnlyWindow window([](UINT, WPARAM, LPARAM) {});
  ASSERT_NE(window.get(), nullptr);
  struct Row {
    const char* name;
    std::unique_ptr<SystemRawInput> system;
    DWORD sink;
  };
  Row rows[] = {{"window", std::make_unique<SystemRawInput>(window.get()), 0},
                {"watch", std::make_unique<SystemRawInput>(), RIDEV_INPUTSINK}};
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(Registered(*row.system, kSwitch), std::nullopt);
    const std::vector<RAWINPUTDEVICE> devices = RegisteredDevices();
    ASSERT_EQ(devices.size(), 2u);
    for (const RAWINPUTDEVICE& device : devices) {
      EXPECT_EQ(device.dwFlags & RIDEV_INPUTSINK, row.sink);
      // The window's own, or a hidden window of watch's own.
      EXPECT_EQ(device.hwndTarget == window.get(), row.sink == 0);
    }
    row.system->Unregister();
    EXPECT_TRUE(RegisteredDevices().empty());
  }
}

TEST(RawInputPressSourceOnWin32, WithoutTheSwitchNothingIsRegistered) {
  RawInputPressSource source(std::make_unique<SystemRawInput>());
  EXPECT_EQ(source.Start(kFootSwitchIds, std::nullopt).status, PressSourceStart::Status::NotFound);
  EXPECT_TRUE(RegisteredDevices().empty());
}

// watch's whole road on the Win32 calls, wanting the IDs of wine's virtual
// keyboard: listed by name, registered with an input sink, the keystrokes
// dispatched, decoded and joined into one press; a stop from another
// thread (as Ctrl+C's handler) ends a wait; nothing stays registered.
TEST(RawInputPressSourceOnWin32, UnderWineMadeUpKeystrokesComeOutAsOnePress) {
  if (!UnderWine()) GTEST_SKIP() << "only wine gives made-up input a device";
  const std::optional<DeviceIds> ids = IdsOfTheListedDevice(RIM_TYPEKEYBOARD);
  ASSERT_TRUE(ids) << "wine lists no keyboard with IDs";
  {
    // Asked again while a loaded wine refuses the hidden window, as above.
    std::unique_ptr<RawInputPressSource> reading;
    PressSourceStart started;
    const auto deadline = Clock::now() + kBound;
    do {
      reading = std::make_unique<RawInputPressSource>(std::make_unique<SystemRawInput>());
      started = reading->Start(*ids, std::nullopt);
    } while (started.status == PressSourceStart::Status::Refused && Clock::now() < deadline);
    ASSERT_EQ(started.status, PressSourceStart::Status::Reading) << started.problem;
    RawInputPressSource& source = *reading;
    for (const RAWINPUTDEVICE& device : RegisteredDevices()) EXPECT_NE(device.dwFlags & RIDEV_INPUTSINK, 0u);

    constexpr WORD kCtrl = 0x1D;
    constexpr WORD kF1 = 0x3B;
    INPUT keys[] = {Key(kCtrl, 0), Key(kF1, 0), Key(kF1, KEYEVENTF_KEYUP), Key(kCtrl, KEYEVENTF_KEYUP)};
    ASSERT_EQ(SendInput(4, keys, sizeof(INPUT)), 4u);
    std::vector<PlayedEvent> events;
    while (events.empty() && Clock::now() < deadline) {
      if (source.Wait(milliseconds(100)) == WaitOutcome::Ready) events = source.TakeEvents();
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PlayedEvent::Kind::Press);
    EXPECT_EQ(events[0].press, (Press{0x01, {0x3A}, 0}));
    EXPECT_TRUE(NameCarriesIds(events[0].path, WantedIds{ids->vendor, ids->product})) << events[0].path;

    const auto start = Clock::now();
    std::thread interrupter([&source] { source.Interrupt(); });
    EXPECT_EQ(source.Wait(std::chrono::duration_cast<milliseconds>(kBound)), WaitOutcome::Interrupted);
    interrupter.join();
    EXPECT_LT(Clock::now() - start, kBound);
  }
  EXPECT_TRUE(RegisteredDevices().empty());
}

}  // namespace
}  // namespace kestrova::hid::win
