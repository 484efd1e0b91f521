// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux input port over a fake sysfs tree: it lists the switch's
// keyboard and mouse nodes with their descriptors, and no node of any other
// device, nor the switch's configuration node, is ever opened.
#include "hid/linux/hidraw_input_port.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "fake_sysfs_tree.h"
#include "report_descriptors.h"

namespace kestrova::hid {
namespace {

constexpr DeviceIds kSwitch{0x2704, 0x2018};
const std::string kSwitchId = "0003:00002704:00002018";

// The names of the files opened in `dir` since the watch began.
class OpenWatch {
 public:
  explicit OpenWatch(const std::string& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(fd_, dir.c_str(), IN_OPEN);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;
  ~OpenWatch() { close(fd_); }

  std::set<std::string> Opened() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0) names_.insert(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names_;
  }

 private:
  int fd_;
  std::set<std::string> names_;
};

TEST(HidrawInputPort, OpensOnlyTheSwitchsKeyboardAndMouseNodes) {
  leak::FakeSysfsTree tree;
  tree.Plug(0, "0003:0000046D:0000C31C", sim::BootKeyboardReportDescriptor());  // the desk's keyboard
  tree.Plug(1, kSwitchId);                                                      // configuration
  tree.Plug(2, kSwitchId, sim::BootKeyboardReportDescriptor());
  tree.Plug(3, kSwitchId, sim::ThreeButtonMouseReportDescriptor());
  tree.Plug(4, "0003:0000046D:0000C077", sim::ThreeButtonMouseReportDescriptor());  // the desk's mouse
  tree.Plug(10, "0005:00002704:00002018", sim::BootKeyboardReportDescriptor());     // same IDs, over Bluetooth
  HidrawInputPort port(tree.locations());
  OpenWatch watch(tree.deviceDir().string());

  const std::vector<InputInterface> listed = port.ListInputInterfaces(kSwitch);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].path, tree.deviceDir().string() + "/hidraw2");
  EXPECT_EQ(listed[1].path, tree.deviceDir().string() + "/hidraw3");
  EXPECT_EQ(listed[2].path, tree.deviceDir().string() + "/hidraw10");
  const auto mouse = sim::ThreeButtonMouseReportDescriptor();
  EXPECT_EQ(listed[1].reportDescriptor, std::vector<std::uint8_t>(mouse.begin(), mouse.end()));
  EXPECT_TRUE(watch.Opened().empty()) << "listing opens no node";

  std::vector<OpenedReader> readers;
  readers.reserve(listed.size());
  for (const InputInterface& entry : listed) readers.push_back(port.OpenForReading(entry.path));
  for (const OpenedReader& opened : readers) {
    ASSERT_NE(opened.reader, nullptr);
    std::vector<std::uint8_t> report;
    EXPECT_EQ(opened.reader->Read(report), ReadStatus::Gone) << "a plain file has no reports: it reads as gone";
  }
  EXPECT_EQ(watch.Opened(), (std::set<std::string>{"hidraw2", "hidraw3", "hidraw10"}));
}

TEST(HidrawInputPort, ListsNothingWithoutTheSysfsClass) {
  HidrawInputPort port({"/nonexistent/class/hidraw", "/nonexistent/dev"});
  EXPECT_TRUE(port.ListInputInterfaces(kSwitch).empty());
  EXPECT_EQ(port.OpenForReading("/nonexistent/dev/hidraw0").reader, nullptr);
}

}  // namespace
}  // namespace kestrova::hid
