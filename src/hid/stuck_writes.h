// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace kestrova::hid {

// The handles whose write outlived the write bound and has not ended yet.
// A device that stopped taking reports would hold every later write for the
// whole bound again, so writes on a handle listed here fail at once. A handle
// leaves the list when its stuck write ends, or when its owner forgets it
// just before closing it: the system may hand the same number to the next
// handle it opens, and that one must write normally.
//
// `Job` is the backend's record of one write; `job.finished()` must be safe
// to call while the write is still running on another thread.
template <typename Job>
class StuckWrites {
 public:
  // True while a write on `handle` is stuck.
  bool Holds(std::intptr_t handle) {
    std::lock_guard lock(mutex_);
    const auto found = stuck_.find(handle);
    if (found == stuck_.end()) return false;
    if (!found->second->finished()) return true;
    stuck_.erase(found);
    return false;
  }

  // True while the write of any listed handle has not ended. Lets a caller
  // wait for a stuck write to end instead of guessing how long it takes.
  bool AnyHeld() {
    std::lock_guard lock(mutex_);
    std::erase_if(stuck_, [](const auto& entry) { return entry.second->finished(); });
    return !stuck_.empty();
  }

  void Add(std::intptr_t handle, std::shared_ptr<Job> job) {
    std::lock_guard lock(mutex_);
    stuck_[handle] = std::move(job);
  }

  // Removes the stuck write of `handle` from the list and returns it (null
  // when there is none), so the caller can cancel it where it can.
  std::shared_ptr<Job> Take(std::intptr_t handle) {
    std::lock_guard lock(mutex_);
    const auto found = stuck_.find(handle);
    if (found == stuck_.end()) return nullptr;
    std::shared_ptr<Job> job = std::move(found->second);
    stuck_.erase(found);
    return job;
  }

 private:
  std::mutex mutex_;
  std::map<std::intptr_t, std::shared_ptr<Job>> stuck_;
};

}  // namespace kestrova::hid
