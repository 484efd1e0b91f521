#include "hid/linux/bounded_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kestrova::hid::linux_hidraw {
namespace {

enum class JobState { Waiting, Running, Succeeded, Failed, Abandoned };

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

// Shared by the caller and the helper thread; whichever lets go last frees
// it, and with it the duplicate if the helper never used it.
struct BoundedWriter::Job {
  Job(int ownFd, std::span<const std::uint8_t> source) : fd(ownFd), bytes(source.begin(), source.end()) {}
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  ~Job() {
    if (fd >= 0) close(fd);
  }

  bool finished() const {
    std::lock_guard lock(mutex);
    return state == JobState::Succeeded || state == JobState::Failed;
  }

  void Run() {
    BlockBrokenPipeSignal();
    {
      std::lock_guard lock(mutex);
      // The caller gave up before the write started: it must not go out late.
      if (state == JobState::Abandoned) return;
      state = JobState::Running;
    }
    const bool ok = WriteAll(fd, bytes);
    if (!ok && errno == EPIPE) DiscardPendingBrokenPipeSignal();
    // Closed before the caller hears back, so a write that was answered
    // holds no descriptor any more.
    close(fd);
    fd = -1;
    {
      std::lock_guard lock(mutex);
      state = ok ? JobState::Succeeded : JobState::Failed;
    }
    changed.notify_all();
  }

  mutable std::mutex mutex;
  std::condition_variable changed;
  int fd;  // the duplicate; the helper's alone once it has started
  const std::vector<std::uint8_t> bytes;
  JobState state = JobState::Waiting;
};

BoundedWriter::BoundedWriter(std::chrono::milliseconds bound) : bound_(bound) {}

// A write stuck in the kernel must not hold up the program's end: its helper
// owns what it touches and finishes by itself.
BoundedWriter::~BoundedWriter() = default;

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
  try {
    std::thread([job] { job->Run(); }).detach();
  } catch (const std::system_error&) {
    tally_.Note(&WriteCounts::failed);  // no thread to write on: the report does not go out
    return false;
  }

  std::unique_lock lock(job->mutex);
  const bool answered = job->changed.wait_for(
      lock, bound_, [&job] { return job->state == JobState::Succeeded || job->state == JobState::Failed; });
  if (answered) {
    const bool ok = job->state == JobState::Succeeded;
    tally_.Note(ok ? &WriteCounts::written : &WriteCounts::failed);
    return ok;
  }
  tally_.Note(&WriteCounts::timedOut);
  if (job->state == JobState::Waiting) {
    job->state = JobState::Abandoned;
    return false;
  }
  lock.unlock();
  stuck_.Add(fd, std::move(job));
  return false;
}

void BoundedWriter::Forget(int fd) { stuck_.Take(fd); }

}  // namespace kestrova::hid::linux_hidraw
