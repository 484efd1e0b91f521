// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kestrova::e2e {

// The argument vector of a program about to be started: the leading words
// (the program, and what always follows it), then `args`, then the null
// pointer that ends it, as execv and posix_spawn take it. Made before a
// fork: the child may only use it.
class ArgumentList {
 public:
  ArgumentList(std::vector<std::string> leading, const std::vector<std::string>& args);
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;

  char** data() { return pointers_.data(); }
  const char* program() const { return words_.front().c_str(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

}  // namespace kestrova::e2e
