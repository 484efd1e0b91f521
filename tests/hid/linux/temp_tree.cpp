// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_tree.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace kestrova::hid::testing_linux {

TempTree::TempTree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-hidraw-XXXXXX").string();
  // Throws if mkdtemp fails, so every constructed tree has a directory; mkdtemp fills in the
  // trailing XXXXXX in place, which is why root_ is taken from pattern afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

// The error_code overload keeps the destructor from throwing; a failed removal leaves the tree
// behind.
TempTree::~TempTree() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  // Truncation replaces any earlier content, and binary mode keeps the bytes unchanged.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // One check after the write catches both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Counts the entries of /proc/self/fd, so this works only on Linux.
std::size_t CountOpenDescriptors() {
  std::size_t count = 0;
  // The directory iterator's own descriptor is counted too, the same every time.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

}  // namespace kestrova::hid::testing_linux
