// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/win32_api.h"

#include "cli/win/windows_text.h"

// After windows.h, which it builds on.
#include <shellapi.h>

#include <algorithm>
#include <string_view>

namespace kestrova::cli::win {

// Equal sizes let the wide command-line text be read as char16_t in place.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide text is UTF-16");

std::vector<std::string> CommandLineArguments(const wchar_t* commandLine) {
  int count = 0;
  // The returned array is one allocation freed with LocalFree; a null result gives an empty
  // vector.
  wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
  std::vector<std::string> utf8;
  if (arguments == nullptr) return utf8;
  for (int i = 0; i < count; ++i) {
    const std::wstring_view argument(arguments[i]);
    utf8.push_back(
        Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(argument.data()), argument.size())));
  }
  LocalFree(arguments);
  return utf8;
}

std::vector<std::string> CommandLineArguments() { return CommandLineArguments(GetCommandLineW()); }

ConsoleText::ConsoleText(std::ostream& stream, StandardStream standard) : stream_(stream) {
  HANDLE console = GetStdHandle(standard == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode fails for a pipe or a file, so such a stream keeps its buffer and its bytes go
  // out as UTF-8.
  if (console == INVALID_HANDLE_VALUE || console == nullptr || !GetConsoleMode(console, &mode)) return;
  // Flushing first sends text already buffered through the old buffer before the swap.
  stream_.flush();
  console_ = std::make_unique<WideTextStreamBuf>([console](std::u16string_view text) {
    // A console takes a long text in parts: go on from where it stopped.
    while (!text.empty()) {
      DWORD written = 0;
      const auto part = static_cast<DWORD>(std::min<std::size_t>(text.size(), 16384));
      // Stopping when nothing was written keeps a failing console from looping forever.
      if (!WriteConsoleW(console, text.data(), part, &written, nullptr) || written == 0) return;
      text.remove_prefix(written);
    }
  });
  previous_ = stream_.rdbuf(console_.get());
}

ConsoleText::~ConsoleText() {
  // The old buffer is put back here, before console_ is destroyed, so the stream never points at a
  // freed buffer.
  if (console_) stream_.rdbuf(previous_);
}

}  // namespace kestrova::cli::win
