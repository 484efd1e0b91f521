// SPDX-License-Identifier: GPL-3.0-or-later
// A profile file is outside input. Any bytes either make a profile that the
// device can hold, or are refused with InputError (the message for the
// user); no other exception, crash or hang. A profile read back from its
// own shortcuts parses to the same switches.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/input_error.h"
#include "cli/profile.h"
#include "cli/shortcut.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const kestrova::cli::Profile profile = kestrova::cli::ParseProfile(text);
    for (std::size_t i = 0; i < profile.switches.size(); ++i) {
      if (!profile.switches[i]) continue;
      FUZZ_CHECK(kestrova::cli::ParseShortcut(profile.shortcutTexts[i]) == *profile.switches[i]);
    }
  } catch (const kestrova::cli::InputError&) {
    // Refused with a message: the expected answer to bad input.
  }
  // Any other exception escapes and ends the fuzzer as a crash.
  return 0;
}
