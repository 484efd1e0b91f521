// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/linux/hidraw_input_port.h"

#include <fcntl.h>
#include <linux/hid.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "hid/input_report_decoder.h"
#include "hid/linux/sysfs_hidraw.h"

namespace kestrova::hid {
namespace {

using linux_hidraw::ListHidrawNumbers;
using linux_hidraw::ParseHidIdLine;
using linux_hidraw::ReadSmallFile;

// The kernel hands hidraw at most this much per report.
constexpr std::size_t kLongestReport = 16384;

// Owns the descriptor it is given and closes it when destroyed; copying is deleted so only one
// object ever closes a given descriptor.
class HidrawReader final : public InputReader {
 public:
  explicit HidrawReader(int fd) : fd_(fd) {}
  HidrawReader(const HidrawReader&) = delete;
  HidrawReader& operator=(const HidrawReader&) = delete;
  ~HidrawReader() override { ::close(fd_); }

  int waitHandle() const override { return fd_; }

  // The buffer is first grown to the longest report the kernel hands over, and reads interrupted
  // by a signal are retried. The descriptor comes from OpenForReading with O_NONBLOCK, so EAGAIN
  // means no report is queued and gives NothingYet. Any other error, or a read of 0 bytes, gives
  // Gone. In both of those cases the buffer is left empty. Otherwise it is shrunk to what arrived:
  // a 9-byte report leaves report.size() at 9.
  ReadStatus Read(std::vector<std::uint8_t>& report) override {
    report.resize(kLongestReport);
    ssize_t got = 0;
    do {
      got = ::read(fd_, report.data(), report.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      report.clear();
      return ReadStatus::NothingYet;
    }
    if (got <= 0) {
      // ENODEV once the device is gone; 0 is not a report either.
      report.clear();
      return ReadStatus::Gone;
    }
    report.resize(static_cast<std::size_t>(got));
    return ReadStatus::Report;
  }

 private:
  int fd_;
};

// A path relative to the sysfs class directory; number 3 with leaf "uevent" gives
// "hidraw3/device/uevent".
std::string DeviceFile(unsigned number, const char* leaf) {
  return "hidraw" + std::to_string(number) + "/device/" + leaf;
}

}  // namespace

HidrawInputPort::HidrawInputPort(HidrawLocations locations) : locations_(std::move(locations)) {}

// Nodes are visited in ascending number order. A node whose uevent cannot be read, whose HID_ID
// line does not parse (nullopt never equals `ids`), or whose IDs differ is skipped before its
// descriptor is read. The descriptor then overwrites the uevent text in the same buffer, which is
// no longer needed. Only descriptors that play keys or clicks are kept. An unreadable class
// directory yields an empty list.
std::vector<InputInterface> HidrawInputPort::ListInputInterfaces(DeviceIds ids) {
  std::vector<InputInterface> found;
  const int classDirFd = ::open(locations_.sysfsClassDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (classDirFd < 0) return found;
  std::array<std::uint8_t, HID_MAX_DESCRIPTOR_SIZE> buffer{};
  for (const unsigned number : ListHidrawNumbers(classDirFd)) {
    const auto ueventSize = ReadSmallFile(classDirFd, DeviceFile(number, "uevent").c_str(), buffer);
    if (!ueventSize) continue;
    const std::string_view uevent(reinterpret_cast<const char*>(buffer.data()), *ueventSize);
    if (ParseHidIdLine(uevent) != ids) continue;
    const auto descriptorSize = ReadSmallFile(classDirFd, DeviceFile(number, "report_descriptor").c_str(), buffer);
    if (!descriptorSize) continue;
    InputInterface entry;
    entry.reportDescriptor.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*descriptorSize));
    if (!InputReportDecoder(entry.reportDescriptor).PlaysKeysOrClicks()) continue;
    entry.path = locations_.deviceDir + "/hidraw" + std::to_string(number);
    found.push_back(std::move(entry));
  }
  ::close(classDirFd);
  return found;
}

// Nonblocking, so Read on the resulting reader never blocks. EACCES and EPERM are reported as
// AccessDenied so that callers can count unreadable interfaces apart from other failures.
OpenedReader HidrawInputPort::OpenForReading(const std::string& path) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return {nullptr, errno == EACCES || errno == EPERM ? OpenFailure::AccessDenied : OpenFailure::Other};
  }
  return {std::make_unique<HidrawReader>(fd), OpenFailure::None};
}

// One pollfd per reader, in the order given. The thread's current mask is copied with SIGINT and
// SIGTERM removed, and ppoll installs it only for the wait. The timeout is split into whole
// seconds and the nanosecond remainder: 1500 ms becomes 1 s and 500000000 ns. A negative timeout
// passes a null timespec, so the wait has no limit. A result of 0 means the time ran out.
WaitOutcome HidrawInputPort::Wait(std::span<InputReader* const> readers, std::chrono::milliseconds timeout) {
  std::vector<pollfd> fds;
  fds.reserve(readers.size());
  for (InputReader* reader : readers) fds.push_back({reader->waitHandle(), POLLIN, 0});
  sigset_t waitMask;
  ::pthread_sigmask(SIG_SETMASK, nullptr, &waitMask);
  sigdelset(&waitMask, SIGINT);
  sigdelset(&waitMask, SIGTERM);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
  const timespec wait{static_cast<time_t>(seconds.count()),
                      static_cast<long>(std::chrono::nanoseconds(timeout - seconds).count())};
  const int ready = ::ppoll(fds.data(), fds.size(), timeout.count() < 0 ? nullptr : &wait, &waitMask);
  if (ready < 0) return errno == EINTR ? WaitOutcome::Interrupted : WaitOutcome::Ready;
  return ready == 0 ? WaitOutcome::TimedOut : WaitOutcome::Ready;
}

}  // namespace kestrova::hid
