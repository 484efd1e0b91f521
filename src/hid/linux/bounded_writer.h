#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "hid/stuck_writes.h"
#include "hid/write_bound.h"

namespace kestrova::hid::linux_hidraw {

// Writes reports on a helper thread per write, so a device that stalls a
// write in the kernel (a hung USB device can for seconds) holds the caller
// no longer than the write bound. Once a write on a descriptor is stuck past
// the bound, later writes on that descriptor fail at once, without waiting,
// until the stuck one ends or the descriptor is forgotten; writes on other
// descriptors (a new handle to the same device) go on normally.
class BoundedWriter {
 public:
  explicit BoundedWriter(std::chrono::milliseconds bound = kWriteBound);
  BoundedWriter(const BoundedWriter&) = delete;
  BoundedWriter& operator=(const BoundedWriter&) = delete;
  ~BoundedWriter();

  // One write() of all of `bytes` to `fd`. True only when the whole of it
  // went out within the bound. Works on a copy of the bytes and a duplicate
  // of the descriptor, so the caller may close its own at once; a write
  // whose helper has not started when the bound passes is never sent, one
  // that has started finishes in the background and closes its duplicate.
  bool Write(int fd, std::span<const std::uint8_t> bytes);

  // The caller is about to close `fd`: a stuck write on it no longer holds
  // back the next descriptor that gets the same number.
  void Forget(int fd);

  WriteCounts counts() const { return tally_.counts(); }

 private:
  struct Job;

  std::chrono::milliseconds bound_;
  StuckWrites<Job> stuck_;
  WriteTally tally_;
};

}  // namespace kestrova::hid::linux_hidraw
