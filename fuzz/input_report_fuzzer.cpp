// SPDX-License-Identifier: GPL-3.0-or-later
// The input-report decoder over an arbitrary descriptor and report, as a
// device hands them: the first byte says how many of the rest are the
// report descriptor, the remainder is the report. Beside memory safety
// (each part sits in a buffer of exactly its size) it checks that the
// decoder answers with a state or a problem, never both, and that the keys
// it names are keys, each once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "hid/input_report_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t descriptorSize = std::min<std::size_t>(data[0], size - 1);
  const std::vector<std::uint8_t> descriptor(data + 1, data + 1 + descriptorSize);
  const std::vector<std::uint8_t> report(data + 1 + descriptorSize, data + size);

  const kestrova::hid::InputReportDecoder decoder(descriptor);
  const kestrova::hid::DecodedReport decoded = decoder.Decode(report);
  FUZZ_CHECK(decoded.state.has_value() != !decoded.problem.empty());
  if (!decoder.PlaysKeysOrClicks()) FUZZ_CHECK(!decoded.state);
  if (decoded.state) {
    const std::vector<std::uint8_t>& keys = decoded.state->keys;
    for (const std::uint8_t key : keys) FUZZ_CHECK(key >= 0x04 && key <= 0xDD);
    std::vector<std::uint8_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    FUZZ_CHECK(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    FUZZ_CHECK((decoded.state->buttons & ~0x07u) == 0);
  }

  // Same bytes, same answer.
  const kestrova::hid::DecodedReport again = decoder.Decode(report);
  FUZZ_CHECK(again.state == decoded.state && again.problem == decoded.problem);
  return 0;
}
