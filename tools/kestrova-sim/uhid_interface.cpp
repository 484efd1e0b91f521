// SPDX-License-Identifier: GPL-3.0-or-later
#include "uhid_interface.h"

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kestrova::sim {
namespace {

// Must be called before anything else can change errno.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Copies at most N - 1 bytes and always adds the terminating zero: a 300-character name in a
// 128-byte field keeps 127 characters.
template <std::size_t N>
void CopyText(std::uint8_t (&field)[N], const std::string& text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = 0;
}

}  // namespace

// The moved-from object is left with fd -1 and not created, so its destructor closes nothing.
UhidInterface::UhidInterface(UhidInterface&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), created_(std::exchange(other.created_, false)) {}

// The file this object already holds is closed first, which removes its device if one was created.
UhidInterface& UhidInterface::operator=(UhidInterface&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    created_ = std::exchange(other.created_, false);
  }
  return *this;
}

UhidInterface::~UhidInterface() {
  if (fd_ >= 0) ::close(fd_);
}

bool UhidInterface::Open(const std::string& uhidPath, std::string& error) {
  fd_ = ::open(uhidPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) {
    error = ErrnoText(uhidPath.c_str());
    return false;
  }
  return true;
}

bool UhidInterface::Create(const DeviceIdentity& identity, std::span<const std::uint8_t> descriptor,
                           std::string& error) {
  uhid_event event{};
  event.type = UHID_CREATE2;
  uhid_create2_req& request = event.u.create2;
  CopyText(request.name, identity.name);
  CopyText(request.phys, identity.phys);
  CopyText(request.uniq, identity.uniq);
  // An oversized descriptor fails before anything is sent, leaving created_ false.
  if (descriptor.size() > sizeof(request.rd_data)) {
    error = "report descriptor too long";
    return false;
  }
  std::copy(descriptor.begin(), descriptor.end(), request.rd_data);
  request.rd_size = static_cast<std::uint16_t>(descriptor.size());
  request.bus = BUS_USB;
  request.vendor = identity.vendorId;
  request.product = identity.productId;
  request.version = 0x0100;
  request.country = 0;
  // created_ is set only once the whole event has been written.
  if (!Send(event, error)) return false;
  created_ = true;
  return true;
}

// The file stays open, so Create can make the device again on the same file; a failed send leaves
// created_ true.
bool UhidInterface::Destroy(std::string& error) {
  uhid_event event{};
  event.type = UHID_DESTROY;
  if (!Send(event, error)) return false;
  created_ = false;
  return true;
}

bool UhidInterface::ReadEvent(uhid_event& event, std::string& error) {
  const ssize_t got = ::read(fd_, &event, sizeof(event));
  if (got < 0) {
    error = ErrnoText("read uhid");
    return false;
  }
  // The kernel delivers whole events; shorter ones come from older layouts
  // and carry the type in front all the same.
  if (static_cast<std::size_t>(got) < sizeof(event.type)) {
    error = "short uhid event";
    return false;
  }
  return true;
}

// The reply carries the request's id and the error EIO, which the kernel hands back to whoever
// asked.
bool UhidInterface::RefuseGetReport(std::uint32_t requestId, std::string& error) {
  uhid_event event{};
  event.type = UHID_GET_REPORT_REPLY;
  event.u.get_report_reply.id = requestId;
  event.u.get_report_reply.err = EIO;
  return Send(event, error);
}

bool UhidInterface::RefuseSetReport(std::uint32_t requestId, std::string& error) {
  uhid_event event{};
  event.type = UHID_SET_REPORT_REPLY;
  event.u.set_report_reply.id = requestId;
  event.u.set_report_reply.err = EIO;
  return Send(event, error);
}

bool UhidInterface::SendInput(std::span<const std::uint8_t> report, std::string& error) {
  uhid_event event{};
  event.type = UHID_INPUT2;
  // An oversized report fails with nothing sent to the kernel.
  if (report.size() > sizeof(event.u.input2.data)) {
    error = "input report too long";
    return false;
  }
  std::copy(report.begin(), report.end(), event.u.input2.data);
  event.u.input2.size = static_cast<std::uint16_t>(report.size());
  return Send(event, error);
}

// The whole uhid_event is always written, whichever union member is filled. A partial write counts
// as a failure, with its own message, since errno is not set then.
bool UhidInterface::Send(const uhid_event& event, std::string& error) {
  const ssize_t written = ::write(fd_, &event, sizeof(event));
  if (written != static_cast<ssize_t>(sizeof(event))) {
    error = written < 0 ? ErrnoText("write uhid") : "short write to uhid";
    return false;
  }
  return true;
}

}  // namespace kestrova::sim
