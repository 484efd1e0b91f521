// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/raw_input_source.h"

#include <algorithm>
#include <optional>

#include "hid/win/raw_input_record.h"

namespace kestrova::hid::win {
namespace {

std::uintptr_t DeviceKey(HANDLE device) { return reinterpret_cast<std::uintptr_t>(device); }

std::optional<std::string> NameOfDevice(std::uintptr_t device) {
  return ReadRawInputDeviceName(reinterpret_cast<HANDLE>(device));
}

}  // namespace

RawInputSource::RawInputSource(const WantedIds& wanted, StateHandler onState, RemovalHandler onRemoved)
    : states_(wanted, &NameOfDevice, std::move(onState), std::move(onRemoved)) {}

std::unique_ptr<RawInputSource> RawInputSource::ForWindow(HWND window, const WantedIds& wanted, StateHandler onState,
                                                          RemovalHandler onRemoved) {
  std::unique_ptr<RawInputSource> source(new RawInputSource(wanted, std::move(onState), std::move(onRemoved)));
  source->Register(RawInputReach::ForegroundWindow, window);
  return source;
}

std::unique_ptr<RawInputSource> RawInputSource::InBackground(const WantedIds& wanted, StateHandler onState,
                                                             RemovalHandler onRemoved) {
  std::unique_ptr<RawInputSource> source(new RawInputSource(wanted, std::move(onState), std::move(onRemoved)));
  RawInputSource* const self = source.get();
  source->ownWindow_ = std::make_unique<MessageOnlyWindow>(
      [self](UINT message, WPARAM wParam, LPARAM lParam) { self->HandleMessage(message, wParam, lParam); });
  if (source->ownWindow_->get() == nullptr) {
    source->registrationError_ = GetLastError();
    return source;
  }
  source->Register(RawInputReach::InputSink, source->ownWindow_->get());
  return source;
}

void RawInputSource::Register(RawInputReach reach, HWND target) {
  const auto devices = RegistrationsFor(reach, target);
  registered_ = RegisterRawInputDevices(devices.data(), static_cast<UINT>(devices.size()), sizeof devices[0]) != FALSE;
  if (!registered_) registrationError_ = GetLastError();
}

RawInputSource::~RawInputSource() {
  if (registered_) {
    const auto devices = Removals();
    RegisterRawInputDevices(devices.data(), static_cast<UINT>(devices.size()), sizeof devices[0]);
  }
}

bool RawInputSource::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INPUT) {
    OnInput(reinterpret_cast<HRAWINPUT>(lParam));
    return true;
  }
  if (message == WM_INPUT_DEVICE_CHANGE) {
    if (wParam == GIDC_REMOVAL) OnDeviceRemoved(reinterpret_cast<HANDLE>(lParam));
    return true;
  }
  return false;
}

void RawInputSource::OnInput(HRAWINPUT input) {
  ++counts_.received;
  // Another keyboard's keystrokes are dropped on the header alone: what was
  // typed on it is never read.
  const std::optional<RAWINPUTHEADER> header = ReadRawInputHeader(input);
  if (!header || !states_.Keeps(DeviceKey(header->hDevice))) return;
  const std::optional<RAWINPUT> record = ReadRawInputRecord(input);
  if (!record) return;
  ++counts_.kept;
  const std::uintptr_t device = DeviceKey(record->header.hDevice);
  if (record->header.dwType == RIM_TYPEKEYBOARD) {
    const RAWKEYBOARD& keyboard = record->data.keyboard;
    states_.OnKeyStroke(device, RawKeyStroke{keyboard.MakeCode, keyboard.Flags, keyboard.VKey});
    return;
  }
  states_.OnMouseButtons(device, record->data.mouse.usButtonFlags);
}

void RawInputSource::OnDeviceRemoved(HANDLE handle) { states_.OnRemoved(DeviceKey(handle)); }

RawInputSource::DispatchEnd RawInputSource::DispatchUntil(std::chrono::steady_clock::time_point deadline) {
  using std::chrono::milliseconds;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      if (message.message == WM_QUIT) {
        // Left for the thread's own loop, which the quit was meant for.
        PostQuitMessage(static_cast<int>(message.wParam));
        return DispatchEnd::Quit;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
      if (stopRequested_.exchange(false)) return DispatchEnd::Stopped;
    }
    if (stopRequested_.exchange(false)) return DispatchEnd::Stopped;
    const auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= milliseconds::zero()) return DispatchEnd::TimedOut;
    const auto wait = static_cast<DWORD>(std::min<milliseconds::rep>(left.count(), INFINITE - 1));
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void RawInputSource::RequestStop() {
  stopRequested_ = true;
  // Wakes a DispatchUntil that waits for messages; the message itself does
  // nothing. With no window of its own, the next call returns at once.
  if (ownWindow_ && ownWindow_->get() != nullptr) PostMessageW(ownWindow_->get(), WM_NULL, 0, 0);
}

}  // namespace kestrova::hid::win
