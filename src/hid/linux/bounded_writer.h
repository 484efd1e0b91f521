// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "hid/stuck_writes.h"
#include "hid/write_bound.h"

namespace kestrova::hid::linux_hidraw {

// Writes reports on a thread of its own, so a device that stalls a write in
// the kernel (a hung USB device can for seconds) holds the caller no longer
// than the write bound. Writes run one at a time in the order they came.
// Once a write on a descriptor is stuck past the bound, later writes on that
// descriptor fail at once, without waiting, until the stuck one ends or the
// descriptor is forgotten. The thread that is stuck is left to finish that
// write and end; writes on other descriptors (a new handle to the same
// device) go to a new thread and go on normally.
class BoundedWriter {
 public:
  explicit BoundedWriter(std::chrono::milliseconds bound = kWriteBound);
  BoundedWriter(const BoundedWriter&) = delete;
  BoundedWriter& operator=(const BoundedWriter&) = delete;
  ~BoundedWriter();

  // One write() of all of `bytes` to `fd`. True only when the whole of it
  // went out within the bound. Works on a copy of the bytes and a duplicate
  // of the descriptor, so the caller may close its own at once; a write
  // that is still waiting its turn when the bound passes is never sent, one
  // that has started finishes in the background and closes its duplicate.
  bool Write(int fd, std::span<const std::uint8_t> bytes);

  // The caller is about to close `fd`: a stuck write on it no longer holds
  // back the next descriptor that gets the same number.
  void Forget(int fd);

  WriteCounts counts() const { return tally_.counts(); }
  // True while a write stuck past the bound has not ended.
  bool anyWriteStuck();

 private:
  struct Job;
  struct Worker;

  // The thread that takes writes now, started when there is none.
  std::shared_ptr<Worker> CurrentWorker();
  // Lets a worker stuck in a write finish it and end by itself.
  void Retire(const std::shared_ptr<Worker>& worker);

  std::chrono::milliseconds bound_;
  std::mutex workerMutex_;
  std::shared_ptr<Worker> worker_;
  std::thread workerThread_;
  StuckWrites<Job> stuck_;
  WriteTally tally_;
};

}  // namespace kestrova::hid::linux_hidraw
