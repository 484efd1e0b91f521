// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hid/win/win32_api.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "hid/stuck_writes.h"
#include "hid/write_bound.h"

namespace kestrova::hid::win {

struct WriteJob;

// Synchronous writes to handles opened without FILE_FLAG_OVERLAPPED that
// give up after the write bound. A HID device that stops taking reports
// would otherwise hold the window's thread in WriteFile for good.
//
// Each write runs WriteFile on a short-lived helper thread, through a
// duplicate of the handle that the helper owns, while the caller waits for
// the thread up to the bound. A write still running then is left to its
// helper, which keeps the buffer and the duplicate alive and closes them
// when the driver lets go; until then later writes on that handle fail at
// once rather than wait out the bound again behind it. Forgetting the
// handle (its owner is about to close it) cancels the stuck write
// (CancelSynchronousIo), so it is not sent long after its caller gave up.
class BoundedWriter {
 public:
  explicit BoundedWriter(std::chrono::milliseconds bound = kWriteBound) : bound_(bound) {}
  BoundedWriter(const BoundedWriter&) = delete;
  BoundedWriter& operator=(const BoundedWriter&) = delete;
  ~BoundedWriter();

  // True when all bytes were written within the bound.
  bool Write(HANDLE handle, std::span<const std::uint8_t> bytes);

  // The caller is about to close this handle: cancel a stuck write on it,
  // which no longer holds back the next handle that gets the same value.
  void Forget(HANDLE handle);

  WriteCounts counts() const { return tally_.counts(); }
  // True while a write stuck past the bound has not ended.
  bool anyWriteStuck();

 private:
  std::chrono::milliseconds bound_;
  StuckWrites<WriteJob> stuck_;
  WriteTally tally_;
};

}  // namespace kestrova::hid::win
