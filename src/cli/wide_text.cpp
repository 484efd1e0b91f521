// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/wide_text.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace kestrova::cli {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// How many bytes the sequence that `lead` starts has; 0 if it starts none.
std::size_t SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  // Leads 0xC0 and 0xC1 get 0 because they could only start overlong two-byte forms; 0xF5 and up
  // would go past U+10FFFF, and 0x80 to 0xBF are continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The range the second byte of a sequence must lie in: narrower after the
// leads that could otherwise spell an overlong form, a surrogate or a code
// point beyond U+10FFFF.
bool SecondByteFits(std::uint8_t lead, std::uint8_t second) {
  // For example E0 9F 80 would spell U+07C0 in three bytes although two suffice, and ED A0 80
  // would spell the surrogate U+D800; both fail here.
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
  }
}

void AppendCodePoint(std::u16string& text, char32_t codePoint) {
  if (codePoint < 0x10000) {
    text += static_cast<char16_t>(codePoint);
    return;
  }
  // For U+1F600 the offset is 0xF600, giving the units 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
  // 0xDE00.
  const char32_t offset = codePoint - 0x10000;
  text += static_cast<char16_t>(0xD800 + (offset >> 10));
  text += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

// The shortest UTF-8 form is chosen by range: one byte below 0x80, two below 0x800, three below
// 0x10000, four above.
void AppendUtf8(std::string& text, char32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0 | (codePoint >> 6));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | (codePoint >> 12));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (codePoint >> 18));
    text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace

std::u16string Utf8ToUtf16::Feed(std::string_view bytes) {
  // pending_ holds the unfinished sequence left by the last call, so the new bytes continue it.
  pending_.append(bytes);
  std::u16string text;
  std::size_t at = 0;
  while (at < pending_.size()) {
    const auto lead = static_cast<std::uint8_t>(pending_[at]);
    const std::size_t length = SequenceLength(lead);
    // A byte that cannot start a sequence gives one U+FFFD on its own, and reading goes on at the
    // next byte.
    if (length == 0) {
      text += kReplacement;
      ++at;
      continue;
    }
    // The bytes that belong to the sequence, as far as they are here.
    std::size_t valid = 1;
    while (valid < length && at + valid < pending_.size()) {
      const auto next = static_cast<std::uint8_t>(pending_[at + valid]);
      const bool fits = valid == 1 ? SecondByteFits(lead, next) : next >= 0x80 && next <= 0xBF;
      if (!fits) break;
      ++valid;
    }
    if (valid < length) {
      // A sequence that is valid so far and runs to the end of the buffered bytes stays in
      // pending_ for the next Feed.
      if (at + valid == pending_.size()) break;  // its end may come with the next piece
      text += kReplacement;
      // Otherwise the lead and its fitting continuations give one U+FFFD, and reading resumes at
      // the byte that broke the sequence: E2 82 41 gives U+FFFD, then 'A'.
      at += valid;
      continue;
    }
    // 0x7F >> length keeps the lead's payload bits (0x1F, 0x0F, 0x07); E2 82 AC gives 0x2, then
    // 0x82, then 0x20AC.
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      codePoint = (codePoint << 6) | (static_cast<std::uint8_t>(pending_[at + i]) & 0x3F);
    }
    AppendCodePoint(text, codePoint);
    at += length;
  }
  // What is left after the consumed bytes is at most the first three bytes of one sequence.
  pending_.erase(0, at);
  return text;
}

std::u16string Utf8ToUtf16::Finish() {
  // Any number of pending bytes gives a single U+FFFD.
  std::u16string text = pending_.empty() ? std::u16string() : std::u16string(1, kReplacement);
  pending_.clear();
  return text;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    // A high surrogate followed by a low one combines into one code point: D83D DE00 gives 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
      AppendUtf8(bytes, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00));
      ++at;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(bytes, kReplacement);
    } else {
      AppendUtf8(bytes, unit);
    }
  }
  return bytes;
}

WideTextStreamBuf::WideTextStreamBuf(Sink sink) : sink_(std::move(sink)) {}

WideTextStreamBuf::~WideTextStreamBuf() {
  // Bytes of a sequence cut short at the stream's end still reach the sink, as U+FFFD.
  const std::u16string rest = decoder_.Finish();
  if (!rest.empty()) sink_(rest);
}

std::streamsize WideTextStreamBuf::xsputn(const char* bytes, std::streamsize count) {
  const std::u16string text = decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
  if (!text.empty()) sink_(text);
  // Every byte is reported as taken, even those held back, so the stream never sees a short write.
  return count;
}

// No put area is set up, so each character the stream writes singly arrives here and goes through
// the same decoder as xsputn.
WideTextStreamBuf::int_type WideTextStreamBuf::overflow(int_type byte) {
  // An eof argument writes nothing and still reports success.
  if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
  const char one = traits_type::to_char_type(byte);
  xsputn(&one, 1);
  return byte;
}

}  // namespace kestrova::cli
