// SPDX-License-Identifier: GPL-3.0-or-later
#include "argument_list.h"

#include <utility>

namespace kestrova::e2e {

ArgumentList::ArgumentList(std::vector<std::string> leading, const std::vector<std::string>& args)
    : words_(std::move(leading)) {
  words_.insert(words_.end(), args.begin(), args.end());
  pointers_.reserve(words_.size() + 1);
  // Pointers are taken only once every word is in words_, since the insert above may reallocate
  // and move the strings; words_ must not change afterwards.
  for (std::string& word : words_) pointers_.push_back(word.data());
  pointers_.push_back(nullptr);
}

}  // namespace kestrova::e2e
