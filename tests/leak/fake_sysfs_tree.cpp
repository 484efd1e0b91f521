// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_sysfs_tree.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "report_descriptors.h"

namespace kestrova::leak {
namespace {

namespace fs = std::filesystem;

// Truncates any earlier contents. The stream is checked only after the write, which also catches a
// failed open, because writing to a failed stream leaves it failed.
void WriteBytes(const fs::path& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Name(unsigned number) { return "hidraw" + std::to_string(number); }

}  // namespace

// mkdtemp needs a writable, NUL-terminated template ending in XXXXXX, so the pattern is copied
// into a buffer that it fills in. A failure throws, so no tree is ever left with an empty root to
// delete.
FakeSysfsTree::FakeSysfsTree() {
  std::string pattern = (fs::temp_directory_path() / "kestrova-leak-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = buffer.data();
  fs::create_directories(root_ / "class");
  fs::create_directories(root_ / "dev");
}

// Uses the error_code overload so the destructor never throws while cleaning up.
FakeSysfsTree::~FakeSysfsTree() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

// Lays out sysfs's shape. A devices/ directory holds uevent and report_descriptor,
// class/hidrawN/device links to it, and an empty file dev/hidrawN stands in for the node. Plugging
// a number that is still plugged throws, because create_symlink fails on an existing link.
void FakeSysfsTree::Plug(unsigned number, const std::string& hidId, std::span<const std::uint8_t> descriptor) {
  const fs::path device = root_ / "devices" / (Name(number) + "-hid");
  fs::create_directories(device);
  const std::string uevent = "DRIVER=hid-generic\nHID_ID=" + hidId + "\nHID_NAME=Leak Check\n";
  WriteBytes(device / "uevent", uevent.data(), uevent.size());
  if (descriptor.empty()) descriptor = sim::VendorReportDescriptor();
  WriteBytes(device / "report_descriptor", reinterpret_cast<const char*>(descriptor.data()), descriptor.size());
  fs::create_directories(root_ / "class" / Name(number));
  fs::create_symlink(device, root_ / "class" / Name(number) / "device");
  WriteBytes(root_ / "dev" / Name(number), "", 0);
}

// Removes only the class entry and the node, so the number can be plugged again. The devices/
// directory stays and is overwritten, since WriteBytes truncates.
void FakeSysfsTree::Unplug(unsigned number) {
  fs::remove_all(root_ / "class" / Name(number));
  fs::remove(root_ / "dev" / Name(number));
}

// Gives the class directory first and the dev directory second, the order HidrawLocations is built
// with.
hid::HidrawLocations FakeSysfsTree::locations() const { return {(root_ / "class").string(), (root_ / "dev").string()}; }

}  // namespace kestrova::leak
