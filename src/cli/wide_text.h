// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace kestrova::cli {

// UTF-8 to UTF-16, fed in pieces: a character split between two pieces is
// held back until its end arrives. What cannot be read as UTF-8 (a stray
// continuation byte, an overlong form, a surrogate, a sequence cut short)
// becomes U+FFFD, and reading goes on at the next byte that can start one.
class Utf8ToUtf16 {
 public:
  std::u16string Feed(std::string_view bytes);
  // A character still waiting for its end will not get it: U+FFFD.
  std::u16string Finish();

 private:
  std::string pending_;
};

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// An output stream buffer that hands what is written to it on at once, as
// UTF-16 text: a stream of UTF-8 shown by a sink that takes wide text (a
// Windows console). Nothing but a split character is held.
class WideTextStreamBuf final : public std::streambuf {
 public:
  using Sink = std::function<void(std::u16string_view)>;
  explicit WideTextStreamBuf(Sink sink);
  WideTextStreamBuf(const WideTextStreamBuf&) = delete;
  WideTextStreamBuf& operator=(const WideTextStreamBuf&) = delete;
  ~WideTextStreamBuf() override;

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int_type overflow(int_type byte) override;

 private:
  Sink sink_;
  Utf8ToUtf16 decoder_;
};

}  // namespace kestrova::cli
