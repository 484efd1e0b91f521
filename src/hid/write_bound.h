// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <ostream>

namespace kestrova::hid {

// How long one report write may hold its caller, on every platform. A HID
// device takes a report within milliseconds; one that has not taken it
// after this long has stopped taking reports.
inline constexpr std::chrono::milliseconds kWriteBound{250};

// The bound a user may set instead, in milliseconds, for a link slower than
// any switch on its own: a virtual machine's passed-through USB, or an
// emulated machine. Beyond the largest, the window would seem to hang.
inline constexpr const char* kWriteBoundVariable = "KESTROVA_WRITE_BOUND_MS";
inline constexpr std::chrono::milliseconds kLargestWriteBound{10000};

// The bound that a setting of kWriteBoundVariable asks for: a whole number
// from 1 to the largest; anything else (unset, empty, not a number, out of
// range) keeps kWriteBound.
std::chrono::milliseconds WriteBoundFrom(const char* setting);

// The bound this process runs with, from its environment.
std::chrono::milliseconds WriteBoundOfThisProcess();

// What the writes of one bounded writer came to so far, by how they ended.
struct WriteCounts {
  std::size_t written = 0;   // the whole report went out within the bound
  std::size_t failed = 0;    // refused within the bound, or never started
  std::size_t timedOut = 0;  // waited out the whole bound
  // Failed at once, without waiting: an earlier write on the same handle
  // is still stuck.
  std::size_t failedBehindStuck = 0;

  friend bool operator==(const WriteCounts&, const WriteCounts&) = default;
  friend std::ostream& operator<<(std::ostream& out, const WriteCounts& counts) {
    return out << "written " << counts.written << ", failed " << counts.failed << ", timed out " << counts.timedOut
               << ", failed behind a stuck write " << counts.failedBehindStuck;
  }
};

// A writer's running WriteCounts; callers may write from several threads.
class WriteTally {
 public:
  void Note(std::size_t WriteCounts::*outcome) {
    std::lock_guard lock(mutex_);
    ++(counts_.*outcome);
  }
  WriteCounts counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
  }

 private:
  mutable std::mutex mutex_;
  WriteCounts counts_;
};

}  // namespace kestrova::hid
