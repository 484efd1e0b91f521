// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_input_port.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace kestrova::testing {

// There is one reader per open, and the number of bytes in its pipe tracks the entries queued for
// its interface.
class FakeInputPort::Reader final : public hid::InputReader {
 public:
  // Writes one byte for each entry already queued, so reports queued before the open still wake
  // the loop. The new reader replaces any earlier one as the interface's reader.
  Reader(FakeInputPort& port, std::string path) : port_(port), path_(std::move(path)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe2 failed");
    Interface& entry = port_.interfaces_.at(path_);
    entry.reader = this;
    for (std::size_t i = 0; i < entry.queue.size(); ++i) Wake();
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  // Clears the link only if it still points here, since a later open of the same path may have
  // replaced it.
  ~Reader() override {
    const auto entry = port_.interfaces_.find(path_);
    if (entry != port_.interfaces_.end() && entry->second.reader == this) entry->second.reader = nullptr;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }

  int waitHandle() const override { return pipe_[0]; }

  // Consumes one pipe byte and one queue entry together to keep them in step. When no byte is
  // readable yet, the report waits. A nullopt entry reads as Gone.
  hid::ReadStatus Read(std::vector<std::uint8_t>& report) override {
    auto& queue = port_.interfaces_.at(path_).queue;
    if (queue.empty()) return hid::ReadStatus::NothingYet;
    char byte = 0;
    if (::read(pipe_[0], &byte, 1) != 1) return hid::ReadStatus::NothingYet;
    std::optional<std::vector<std::uint8_t>> next = std::move(queue.front());
    queue.pop_front();
    if (!next) return hid::ReadStatus::Gone;
    report = std::move(*next);
    return hid::ReadStatus::Report;
  }

  // The pipe is non-blocking, so when it is full the write fails and throws instead of stalling.
  void Wake() {
    const char byte = 1;
    if (::write(pipe_[1], &byte, 1) != 1) throw std::runtime_error("pipe full");
  }

 private:
  FakeInputPort& port_;
  std::string path_;
  int pipe_[2] = {-1, -1};
};

FakeInputPort::~FakeInputPort() {
  for (auto& [path, entry] : interfaces_) entry.reader = nullptr;
}

// The map sorts by path, so order_ keeps the order of adding for listing.
void FakeInputPort::AddInterface(const std::string& path, hid::DeviceIds ids, std::span<const std::uint8_t> descriptor,
                                 hid::OpenFailure openFailure) {
  interfaces_[path] = Interface{ids, {descriptor.begin(), descriptor.end()}, openFailure, {}, nullptr};
  order_.push_back(path);
}

// The report is kept even when no reader is open, and the reader's constructor writes its byte
// later.
void FakeInputPort::Queue(const std::string& path, std::vector<std::uint8_t> report) {
  Interface& entry = interfaces_.at(path);
  entry.queue.emplace_back(std::move(report));
  if (entry.reader != nullptr) entry.reader->Wake();
}

// The nullopt entry goes after the reports already queued, so those are read first.
void FakeInputPort::QueueGone(const std::string& path) {
  Interface& entry = interfaces_.at(path);
  entry.queue.emplace_back(std::nullopt);
  if (entry.reader != nullptr) entry.reader->Wake();
}

// Lists only interfaces whose ids equal the ones asked for, in the order they were added.
std::vector<hid::InputInterface> FakeInputPort::ListInputInterfaces(hid::DeviceIds ids) {
  std::vector<hid::InputInterface> listed;
  for (const std::string& path : order_) {
    const Interface& entry = interfaces_.at(path);
    if (entry.ids == ids) listed.push_back({path, entry.descriptor});
  }
  return listed;
}

// Unknown paths fail as Other, and a scripted failure is returned as it stands. Only successful
// opens are recorded.
hid::OpenedReader FakeInputPort::OpenForReading(const std::string& path) {
  const auto entry = interfaces_.find(path);
  if (entry == interfaces_.end()) return {nullptr, hid::OpenFailure::Other};
  if (entry->second.openFailure != hid::OpenFailure::None) return {nullptr, entry->second.openFailure};
  opened_.push_back(path);
  return {std::make_unique<Reader>(*this, path), hid::OpenFailure::None};
}

// The interrupt is used once. The timeout is ignored: the result is Ready as soon as any reader
// waited on has a queued entry.
hid::WaitOutcome FakeInputPort::Wait(std::span<hid::InputReader* const> readers,
                                     std::chrono::milliseconds /*timeout*/) {
  if (interruptNextWait_) {
    interruptNextWait_ = false;
    return hid::WaitOutcome::Interrupted;
  }
  for (const auto& [path, entry] : interfaces_) {
    const bool waitedOn = std::find(readers.begin(), readers.end(), entry.reader) != readers.end();
    if (waitedOn && !entry.queue.empty()) return hid::WaitOutcome::Ready;
  }
  return hid::WaitOutcome::TimedOut;
}

// Counts the interfaces that still have a reader linked.
std::size_t FakeInputPort::openReaders() const {
  return static_cast<std::size_t>(std::count_if(interfaces_.begin(), interfaces_.end(),
                                                [](const auto& entry) { return entry.second.reader != nullptr; }));
}

}  // namespace kestrova::testing
