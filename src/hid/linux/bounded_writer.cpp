// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/linux/bounded_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <system_error>
#include <vector>

namespace kestrova::hid::linux_hidraw {
namespace {

enum class JobState { Waiting, Running, Succeeded, Failed };

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  for (;;) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    return written >= 0 && static_cast<std::size_t>(written) == bytes.size();
  }
}

// A reader that went away must fail the write, not end the program.
void BlockBrokenPipeSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// The blocked signal stays pending on this thread; take it so it cannot reach
// anyone once it is unblocked.
void DiscardPendingBrokenPipeSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  const timespec noWait{};
  while (sigtimedwait(&set, nullptr, &noWait) == SIGPIPE) {
  }
}

}  // namespace

// Shared by the caller and the worker; whichever lets go last frees it, and
// with it the duplicate if the worker never took the job.
struct BoundedWriter::Job {
  Job(int ownFd, std::span<const std::uint8_t> source) : fd(ownFd), bytes(source.begin(), source.end()) {}
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  ~Job() {
    if (fd >= 0) close(fd);
  }

  bool finished() const {
    const JobState now = state.load(std::memory_order_acquire);
    return now == JobState::Succeeded || now == JobState::Failed;
  }

  int fd;  // the duplicate; the worker's alone once it has taken the job
  const std::vector<std::uint8_t> bytes;
  // Changed under the worker's mutex, read by StuckWrites without it.
  std::atomic<JobState> state{JobState::Waiting};
};

struct BoundedWriter::Worker {
  std::mutex mutex;
  std::condition_variable workArrived;
  std::condition_variable jobFinished;
  std::deque<std::shared_ptr<Job>> queue;
  bool writing = false;
  bool stopping = false;  // ends after the write in hand, if any

  void Run() {
    BlockBrokenPipeSignal();
    std::unique_lock lock(mutex);
    for (;;) {
      workArrived.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping) break;
      std::shared_ptr<Job> job = std::move(queue.front());
      queue.pop_front();
      job->state = JobState::Running;
      writing = true;
      lock.unlock();

      const bool ok = WriteAll(job->fd, job->bytes);
      if (!ok && errno == EPIPE) DiscardPendingBrokenPipeSignal();
      // Closed before the caller hears back, so a write that was answered
      // holds no descriptor any more.
      close(job->fd);
      job->fd = -1;

      lock.lock();
      job->state = ok ? JobState::Succeeded : JobState::Failed;
      writing = false;
      jobFinished.notify_all();
    }
    // Jobs still queued belong to callers who give up on them by the bound.
    queue.clear();
  }
};

BoundedWriter::BoundedWriter(std::chrono::milliseconds bound) : bound_(bound) {}

BoundedWriter::~BoundedWriter() {
  std::lock_guard lock(workerMutex_);
  if (!worker_) return;
  bool writing = false;
  {
    std::lock_guard workerLock(worker_->mutex);
    worker_->stopping = true;
    writing = worker_->writing;
  }
  worker_->workArrived.notify_all();
  // A write stuck in the kernel must not hold up the program's end either;
  // the thread owns what it touches and finishes by itself.
  if (writing) {
    workerThread_.detach();
  } else {
    workerThread_.join();
  }
}

std::shared_ptr<BoundedWriter::Worker> BoundedWriter::CurrentWorker() {
  std::lock_guard lock(workerMutex_);
  if (!worker_) {
    auto worker = std::make_shared<Worker>();
    try {
      workerThread_ = std::thread([worker] { worker->Run(); });
    } catch (const std::system_error&) {
      return nullptr;
    }
    worker_ = std::move(worker);
  }
  return worker_;
}

void BoundedWriter::Retire(const std::shared_ptr<Worker>& worker) {
  {
    std::lock_guard workerLock(worker->mutex);
    worker->stopping = true;
  }
  std::lock_guard lock(workerMutex_);
  if (worker_ != worker) return;
  worker_.reset();
  workerThread_.detach();
}

bool BoundedWriter::Write(int fd, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    tally_.Note(&WriteCounts::failed);
    return false;
  }
  if (stuck_.Holds(fd)) {
    tally_.Note(&WriteCounts::failedBehindStuck);
    return false;
  }
  const int ownFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (ownFd < 0) {
    tally_.Note(&WriteCounts::failed);
    return false;
  }
  auto job = std::make_shared<Job>(ownFd, bytes);
  const std::shared_ptr<Worker> worker = CurrentWorker();
  if (!worker) {
    tally_.Note(&WriteCounts::failed);  // no thread to write on: the report does not go out
    return false;
  }

  std::unique_lock lock(worker->mutex);
  worker->queue.push_back(job);
  worker->workArrived.notify_one();
  const bool answered = worker->jobFinished.wait_for(lock, bound_, [&job] { return job->finished(); });
  if (answered) {
    const bool ok = job->state == JobState::Succeeded;
    tally_.Note(ok ? &WriteCounts::written : &WriteCounts::failed);
    return ok;
  }
  tally_.Note(&WriteCounts::timedOut);
  if (job->state == JobState::Waiting) {
    auto& queue = worker->queue;
    queue.erase(std::remove(queue.begin(), queue.end(), job), queue.end());
    return false;
  }
  lock.unlock();
  Retire(worker);
  stuck_.Add(fd, std::move(job));
  return false;
}

void BoundedWriter::Forget(int fd) { stuck_.Take(fd); }

bool BoundedWriter::anyWriteStuck() { return stuck_.AnyHeld(); }

}  // namespace kestrova::hid::linux_hidraw
