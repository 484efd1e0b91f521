// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kestrova::hid::testing_linux {

// A FIFO that stands for a switch that stopped taking reports: its buffer is
// full and nobody reads it, so every write to it blocks in the kernel, as on
// a hung device, until Release.
class StalledFifo {
 public:
  explicit StalledFifo(std::filesystem::path path);
  StalledFifo(const StalledFifo&) = delete;
  StalledFifo& operator=(const StalledFifo&) = delete;
  ~StalledFifo();

  const std::filesystem::path& path() const { return path_; }
  bool stalled() const { return fillBytes_ > 0; }

  // The switch takes reports again: reads away everything in the buffer,
  // waiting up to two seconds for at least `atLeast` bytes beyond the
  // filling, and returns those bytes (what writers got through).
  std::vector<std::uint8_t> Release(std::size_t atLeast = 0);

 private:
  std::filesystem::path path_;
  int fd_ = -1;  // keeps the buffer alive and is the reader when released
  std::size_t fillBytes_ = 0;
};

}  // namespace kestrova::hid::testing_linux
