// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-bench-stall: how long a clear (the clear command: 32 frames back
// to back) holds the window's thread on a switch that stopped taking
// reports, beside a clear on a healthy switch, measured in one run. Both go
// the window's way: the command over a device link over the Linux hidraw port; the switch is a FIFO, read by a thread
// of this program when healthy, read by nobody and full when stalled. A
// fresh connection for every clear, so each stalled clear meets a new handle.
// Rounds alternate which switch comes first.
//
//   kestrova-bench-stall [--rounds R]
//
// Prints "BENCH stall-clear ..." with the medians, the ratio, and how the
// writes of the stalled clears ended.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include "commands/device_commands.h"
#include "commands/link_frame_writer.h"
#include "file_switch_port.h"
#include "hid/device_link.h"
#include "hid/linux/hidraw_port.h"
#include "hid/write_bound.h"
#include "settings/clearing.h"
#include "stalled_fifo.h"
#include "temp_tree.h"

namespace {

using kestrova::hid::DeviceLink;
using kestrova::hid::HidrawLocations;
using kestrova::hid::HidrawPort;
using kestrova::hid::WriteCounts;
using kestrova::hid::testing_linux::FileSwitchPort;
using kestrova::hid::testing_linux::StalledFifo;
using kestrova::hid::testing_linux::TempTree;
using Clock = std::chrono::steady_clock;

// A FIFO that a thread of its own reads as fast as reports come.
class ReadFifo {
 public:
  explicit ReadFifo(const std::filesystem::path& path) {
    mkfifo(path.c_str(), 0600);
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    reader_ = std::thread([this] {
      std::array<char, 4096> chunk{};
      pollfd readable{fd_, POLLIN, 0};
      while (!stop_) {
        if (poll(&readable, 1, 10) > 0) {
          while (read(fd_, chunk.data(), chunk.size()) > 0) {
          }
        }
      }
    });
  }
  ReadFifo(const ReadFifo&) = delete;
  ReadFifo& operator=(const ReadFifo&) = delete;
  ~ReadFifo() {
    stop_ = true;
    reader_.join();
    close(fd_);
  }

 private:
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

struct ClearRun {
  double milliseconds = 0;
  WriteCounts counts;
};

// Connects to the switch at `node` and times one clear.
ClearRun TimeClear(const TempTree& tree, const std::filesystem::path& node) {
  HidrawPort hidraw(HidrawLocations{tree.root().string(), tree.root().string()});
  FileSwitchPort port(hidraw);
  DeviceLink link(port, nullptr);
  link.SetWantedIds("2704", "2018");
  port.PlugAt(node.string());
  if (!link.FindDevice()) {
    std::fprintf(stderr, "kestrova-bench-stall: the switch at %s was not found\n", node.c_str());
    std::exit(1);
  }
  kestrova::commands::LinkFrameWriter writer(link);
  const auto start = Clock::now();
  kestrova::commands::ClearAllRecords(writer);
  const auto took = std::chrono::duration<double, std::milli>(Clock::now() - start);
  return {took.count(), hidraw.writeCounts()};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 10;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: kestrova-bench-stall [--rounds R]\n");
      return 2;
    }
  }

  std::vector<double> healthy, stalled;
  WriteCounts healthyCounts, stalledCounts;
  auto add = [](WriteCounts& total, const WriteCounts& run) {
    total.written += run.written;
    total.failed += run.failed;
    total.timedOut += run.timedOut;
    total.failedBehindStuck += run.failedBehindStuck;
  };
  for (int round = 0; round < rounds; ++round) {
    for (int which = 0; which < 2; ++which) {
      const bool stalledTurn = (round + which) % 2 == 1;
      TempTree tree;
      const std::filesystem::path node = tree.root() / "hidraw0";
      if (stalledTurn) {
        const StalledFifo fifo(node);
        if (!fifo.stalled()) {
          std::fprintf(stderr, "kestrova-bench-stall: cannot fill a FIFO\n");
          return 1;
        }
        const ClearRun run = TimeClear(tree, node);
        stalled.push_back(run.milliseconds);
        add(stalledCounts, run.counts);
      } else {
        const ReadFifo fifo(node);
        const ClearRun run = TimeClear(tree, node);
        healthy.push_back(run.milliseconds);
        add(healthyCounts, run.counts);
      }
    }
  }

  const double healthyMs = Median(healthy), stalledMs = Median(stalled);
  std::printf(
      "BENCH stall-clear rounds=%d bound_ms=%lld healthy_ms=%.2f stalled_ms=%.1f stalled_max_ms=%.1f ratio=%.0f "
      "healthy_written=%zu/%zu stalled_timed_out=%zu stalled_failed_at_once=%zu stalled_written=%zu\n",
      rounds, static_cast<long long>(kestrova::hid::kWriteBound.count()), healthyMs, stalledMs,
      *std::max_element(stalled.begin(), stalled.end()), stalledMs / healthyMs, healthyCounts.written,
      static_cast<std::size_t>(rounds) * kestrova::device::kRecordCount, stalledCounts.timedOut,
      stalledCounts.failedBehindStuck, stalledCounts.written);
  return 0;
}
