// SPDX-License-Identifier: GPL-3.0-or-later
#include "lean_hid_port.h"

#include <utility>

namespace kestrova::bench {

// Records the new interface's index before the push_back, so the index equals its position in
// interfaces_. With a duplicate path, emplace keeps the first mapping, so Open on that path always
// reaches the earlier interface.
void LeanHidPort::Plug(Scripted scripted) {
  byPath_.emplace(scripted.listed.path, interfaces_.size());
  interfaces_.push_back(std::move(scripted));
}

std::vector<hid::HidInterface> LeanHidPort::EnumerateInterfaces() {
  // A copy, as a real port builds the list afresh on every run.
  std::vector<hid::HidInterface> listed;
  listed.reserve(interfaces_.size());
  for (const Scripted& scripted : interfaces_) listed.push_back(scripted.listed);
  return listed;
}

// An unknown path gives a failed handle. Each successful open takes a fresh native number,
// counting up from 1 and never reused, and adds to opens_, which the discovery benchmark reads as
// opens per run.
hid::DeviceHandle LeanHidPort::Open(const std::string& path, hid::OpenMode /*mode*/) {
  const auto found = byPath_.find(path);
  if (found == byPath_.end()) return hid::DeviceHandle::Failed(hid::OpenFailure::Other);
  const std::intptr_t native = nextNative_++;
  open_.emplace(native, found->second);
  ++opens_;
  return AdoptHandle(native);
}

// Gives null for an invalid handle, or for one whose native number CloseNative has already erased.
const LeanHidPort::Scripted* LeanHidPort::Resolve(const hid::DeviceHandle& handle) const {
  if (!handle.valid()) return nullptr;
  const auto open = open_.find(handle.native());
  return open == open_.end() ? nullptr : &interfaces_[open->second];
}

std::optional<hid::DeviceIds> LeanHidPort::ReadAttributes(const hid::DeviceHandle& handle) {
  const Scripted* scripted = Resolve(handle);
  if (scripted == nullptr) return std::nullopt;
  return scripted->ids;
}

std::optional<std::uint16_t> LeanHidPort::ReadOutputReportLength(const hid::DeviceHandle& handle) {
  const Scripted* scripted = Resolve(handle);
  if (scripted == nullptr) return std::nullopt;
  return scripted->outputReportLength;
}

// Succeeds only when the report length matches the interface's scripted length (9 by default), for
// example a 9-byte report.
bool LeanHidPort::Write(const hid::DeviceHandle& handle, std::span<const std::uint8_t> report) {
  const Scripted* scripted = Resolve(handle);
  return scripted != nullptr && report.size() == scripted->outputReportLength;
}

// True only for the first close of a native number that is still open; a second close finds
// nothing and gives false.
bool LeanHidPort::CloseNative(std::intptr_t native) { return open_.erase(native) == 1; }

}  // namespace kestrova::bench
