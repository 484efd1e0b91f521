// SPDX-License-Identifier: GPL-3.0-or-later
#include "stalled_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <thread>

namespace kestrova::hid::testing_linux {

StalledFifo::StalledFifo(std::filesystem::path path) : path_(std::move(path)) {
  if (mkfifo(path_.c_str(), 0600) != 0) return;
  // Read and write: opening does not wait for a reader, and the buffer
  // lives as long as this descriptor does.
  fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return;
  fcntl(fd_, F_SETPIPE_SZ, 4096);
  const std::array<std::uint8_t, 512> filling{};
  for (;;) {
    const ssize_t written = write(fd_, filling.data(), filling.size());
    if (written <= 0) break;
    fillBytes_ += static_cast<std::size_t>(written);
  }
  if (errno != EAGAIN) fillBytes_ = 0;
}

StalledFifo::~StalledFifo() {
  if (fd_ < 0) return;
  // Room for the writes still stuck on it, so their helpers can end.
  std::array<std::uint8_t, 4096> chunk{};
  while (read(fd_, chunk.data(), chunk.size()) > 0) {
  }
  close(fd_);
}

std::vector<std::uint8_t> StalledFifo::Release(std::size_t atLeast) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::uint8_t> bytes;
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  std::size_t fillingLeft = fillBytes_;
  fillBytes_ = 0;
  std::array<std::uint8_t, 4096> chunk{};
  for (;;) {
    const ssize_t got = fd_ < 0 ? -1 : read(fd_, chunk.data(), chunk.size());
    if (got > 0) {
      std::size_t from = std::min(fillingLeft, static_cast<std::size_t>(got));
      fillingLeft -= from;
      bytes.insert(bytes.end(), chunk.begin() + static_cast<std::ptrdiff_t>(from), chunk.begin() + got);
    } else if ((fillingLeft == 0 && bytes.size() >= atLeast) || Clock::now() > deadline) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return bytes;
}

}  // namespace kestrova::hid::testing_linux
