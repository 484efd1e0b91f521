// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/bounded_writer.h"

#include <atomic>
#include <vector>

#include "hid/win/win32_handles.h"

namespace kestrova::hid::win {

enum class WriteJobState { Waiting, Running, Finished, Abandoned };

// Shared by the caller and the helper thread; whichever lets go last frees it.
struct WriteJob {
  bool finished() const { return state.load(std::memory_order_acquire) == WriteJobState::Finished; }

  OwnedHandle file;    // the helper's duplicate; closed by the helper once it starts
  OwnedHandle helper;  // the helper thread, kept while its write is stuck, to cancel it
  std::vector<std::uint8_t> bytes;
  DWORD written = 0;
  bool succeeded = false;
  std::atomic<WriteJobState> state{WriteJobState::Waiting};
};

namespace {

DWORD WINAPI RunWrite(LPVOID parameter) {
  // The thread's own reference, handed over by the caller.
  std::unique_ptr<std::shared_ptr<WriteJob>> reference(static_cast<std::shared_ptr<WriteJob>*>(parameter));
  WriteJob& job = **reference;
  // The caller gave up before the write started: it must not go out late.
  auto expected = WriteJobState::Waiting;
  if (!job.state.compare_exchange_strong(expected, WriteJobState::Running)) return 0;
  DWORD written = 0;
  const BOOL ok = WriteFile(job.file.get(), job.bytes.data(), static_cast<DWORD>(job.bytes.size()), &written, nullptr);
  job.file.reset();
  job.written = written;
  job.succeeded = ok != FALSE;
  job.state.store(WriteJobState::Finished, std::memory_order_release);
  return 0;
}

DWORD Milliseconds(std::chrono::milliseconds duration) { return static_cast<DWORD>(duration.count()); }

std::intptr_t KeyOf(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

}  // namespace

BoundedWriter::~BoundedWriter() = default;

bool BoundedWriter::Write(HANDLE handle, std::span<const std::uint8_t> bytes) {
  if (bytes.size() > MAXDWORD) {
    tally_.Note(&WriteCounts::failed);
    return false;
  }
  if (stuck_.Holds(KeyOf(handle))) {
    tally_.Note(&WriteCounts::failedBehindStuck);
    return false;
  }

  auto job = std::make_shared<WriteJob>();
  job->bytes.assign(bytes.begin(), bytes.end());
  HANDLE duplicate = nullptr;
  const HANDLE process = GetCurrentProcess();
  if (DuplicateHandle(process, handle, process, &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS) == FALSE) {
    tally_.Note(&WriteCounts::failed);
    return false;
  }
  job->file = OwnedHandle(duplicate);

  auto threadReference = std::make_unique<std::shared_ptr<WriteJob>>(job);
  OwnedHandle thread(CreateThread(nullptr, 0, RunWrite, threadReference.get(), 0, nullptr));
  if (!thread) {
    tally_.Note(&WriteCounts::failed);
    return false;
  }
  threadReference.release();  // now the thread's

  if (WaitForSingleObject(thread.get(), Milliseconds(bound_)) == WAIT_OBJECT_0) {
    const bool ok = job->succeeded && job->written == job->bytes.size();
    tally_.Note(ok ? &WriteCounts::written : &WriteCounts::failed);
    return ok;
  }
  tally_.Note(&WriteCounts::timedOut);
  auto expected = WriteJobState::Waiting;
  if (job->state.compare_exchange_strong(expected, WriteJobState::Abandoned)) return false;
  job->helper = std::move(thread);
  stuck_.Add(KeyOf(handle), std::move(job));
  return false;
}

void BoundedWriter::Forget(HANDLE handle) {
  const std::shared_ptr<WriteJob> job = stuck_.Take(KeyOf(handle));
  if (job && !job->finished()) CancelSynchronousIo(job->helper.get());
}

bool BoundedWriter::anyWriteStuck() { return stuck_.AnyHeld(); }

}  // namespace kestrova::hid::win
