// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/win_hid_port.h"

#include "hid/platform_port.h"
#include "hid/report_descriptor.h"
#include "hid/win/interface_path.h"
#include "hid/win/win32_handles.h"
#include "hid/write_bound.h"

namespace kestrova::hid {

std::unique_ptr<HidPort> MakePlatformPort() { return std::make_unique<win::WinHidPort>(WriteBoundOfThisProcess()); }

namespace win {

namespace {

HANDLE NativeOf(const DeviceHandle& handle) { return reinterpret_cast<HANDLE>(handle.native()); }

OpenFailure FailureOf(DWORD error) {
  // Keyboards and mice, and devices held exclusively by another program,
  // answer so: present, but not to be opened for reading and writing.
  return error == ERROR_ACCESS_DENIED ? OpenFailure::AccessDenied : OpenFailure::Other;
}

// The usage of the interface's top-level collection, read through a handle
// that asks for no access at all, which Windows grants even for keyboards
// and mice. Such a handle is never given to a child process either.
std::optional<TopLevelCollection> ReadTopLevelCollection(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const OwnedHandle query(
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!query) return std::nullopt;
  const PreparsedData preparsed = PreparsedData::Read(query.get());
  if (!preparsed) return std::nullopt;
  HIDP_CAPS caps{};
  if (HidP_GetCaps(preparsed.get(), &caps) != HIDP_STATUS_SUCCESS) return std::nullopt;
  return TopLevelCollection{caps.UsagePage, caps.Usage};
}

}  // namespace

std::vector<HidInterface> WinHidPort::EnumerateInterfaces() {
  GUID hidGuid;
  HidD_GetHidGuid(&hidGuid);
  const DeviceInfoSet set(SetupDiGetClassDevsA(&hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
  if (!set) {
    keyboardOrMouse_.clear();
    return {};
  }

  std::vector<HidInterface> interfaces;
  std::unordered_map<std::string, bool> listedNow;
  for (DWORD index = 0;; ++index) {
    SP_DEVICE_INTERFACE_DATA interfaceData{};
    interfaceData.cbSize = sizeof interfaceData;
    if (SetupDiEnumDeviceInterfaces(set.get(), nullptr, &hidGuid, index, &interfaceData) == FALSE) {
      break;
    }
    HidInterface& listed = interfaces.emplace_back();
    listed.path = ReadInterfacePath(set.get(), interfaceData);
    listed.keyboardOrMouseOnly = IsKeyboardOrMouse(listed.path, listedNow);
  }
  // Interfaces gone since are forgotten.
  keyboardOrMouse_ = std::move(listedNow);
  return interfaces;
}

bool WinHidPort::IsKeyboardOrMouse(const std::string& path, std::unordered_map<std::string, bool>& listedNow) {
  // Windows refuses read-write opens of keyboard, keypad and mouse
  // collections; wine lets them open. Marking them here keeps discovery the
  // same on both. The answer for a path is read once while it stays listed;
  // a failed read is tried again at the next listing.
  if (const auto known = keyboardOrMouse_.find(path); known != keyboardOrMouse_.end()) {
    listedNow.insert(*known);
    return known->second;
  }
  const std::optional<TopLevelCollection> collection = ReadTopLevelCollection(path);
  if (!collection) return false;
  const bool keyboardOrMouse = AllTopLevelCollectionsAreKeyboardOrMouse(std::span(&*collection, 1));
  listedNow.emplace(path, keyboardOrMouse);
  return keyboardOrMouse;
}

DeviceHandle WinHidPort::Open(const std::string& path, OpenMode mode) {
  if (path.empty()) return DeviceHandle::Failed(OpenFailure::Other);
  // Not inheritable: a process the program starts (the browser behind the
  // shop link) must not hold the device open.
  SECURITY_ATTRIBUTES security{};
  security.nLength = sizeof security;
  security.lpSecurityDescriptor = nullptr;
  security.bInheritHandle = FALSE;
  const DWORD flags = mode == OpenMode::Overlapped ? FILE_FLAG_OVERLAPPED : 0;
  const HANDLE native = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &security, OPEN_EXISTING, flags, nullptr);
  if (native == INVALID_HANDLE_VALUE) return DeviceHandle::Failed(FailureOf(GetLastError()));
  return AdoptHandle(reinterpret_cast<std::intptr_t>(native));
}

std::optional<DeviceIds> WinHidPort::ReadAttributes(const DeviceHandle& handle) {
  if (!handle.valid()) return std::nullopt;
  HIDD_ATTRIBUTES attributes{};
  attributes.Size = sizeof attributes;
  if (HidD_GetAttributes(NativeOf(handle), &attributes) == FALSE) return std::nullopt;
  return DeviceIds{attributes.VendorID, attributes.ProductID};
}

std::optional<std::uint16_t> WinHidPort::ReadOutputReportLength(const DeviceHandle& handle) {
  if (!handle.valid()) return std::nullopt;
  const PreparsedData preparsed = PreparsedData::Read(NativeOf(handle));
  if (!preparsed) return std::nullopt;
  HIDP_CAPS caps{};
  if (HidP_GetCaps(preparsed.get(), &caps) != HIDP_STATUS_SUCCESS) return std::nullopt;
  return caps.OutputReportByteLength;
}

bool WinHidPort::Write(const DeviceHandle& handle, std::span<const std::uint8_t> report) {
  if (!handle.valid()) return false;
  return writer_.Write(NativeOf(handle), report);
}

bool WinHidPort::CloseNative(std::intptr_t native) {
  const HANDLE handle = reinterpret_cast<HANDLE>(native);
  writer_.Forget(handle);
  return CloseHandle(handle) != FALSE;
}

}  // namespace win
}  // namespace kestrova::hid
