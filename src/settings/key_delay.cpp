// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/key_delay.h"

#include <algorithm>

#include "settings/settings_record.h"
#include "text/hex_byte.h"
#include "text/numeric_value.h"

namespace kestrova::settings {
namespace {

// The record before the settings record.
constexpr std::uint8_t kLongPressSlot = device::SlotAddressOfRecord(device::kRecordCount - 2);

}  // namespace

// For example, 2.5 becomes 2, 70000 becomes 65535 and -40000 becomes -32768.
double KeyDelayMilliseconds(double requestedDelay) {
  // Texts past the range of double read as +/-infinity and land on a bound.
  return std::clamp(RoundHalfEven(requestedDelay), double{kMinKeyDelay}, double{kMaxKeyDelay});
}

// A negative delay wraps into 16 bits, so -1 is sent as FF FF. The value_or(0) fallback would only
// be reached by a non-finite argument.
device::Frame KeyDelayFrame(double delayMilliseconds) {
  return SettingsRecordFrame(true, true, LowWord(delayMilliseconds).value_or(0));
}

// This tests the value before rounding, so 0.4 is logged even though it rounds to 0 ms, while 0
// and negative values are not logged.
bool ShouldLogKeyDelay(double requestedDelay) { return requestedDelay > 0; }

LogText KeyDelayLog(double delayMilliseconds) {
  return {"StatusLog", KESTROVA_TR_NOOP("StatusLog", "按键延时响应时间：%1 ms"), {ShortestDecimal(delayMilliseconds)}};
}

// This writes the record just before the settings record. 79 and 01 are fixed, and only the third
// data byte follows the check box.
device::Frame LongPressFrame(bool longPressTicked) {
  return device::MakeFrame(device::kKeyCommand, kLongPressSlot,
                           {0x79, 0x01, static_cast<std::uint8_t>(longPressTicked ? 0x01 : 0x00), 0x00}, false);
}

// Only the leading number counts, so "70000ms" is capped to "65535". A text with no number reads
// as 0 and is left alone, and values below the minimum are never rewritten here.
std::optional<std::string> CappedKeyDelayText(std::string_view delayText) {
  if (NumericValue(delayText) > kMaxKeyDelay) return ShortestDecimal(kMaxKeyDelay);
  return std::nullopt;
}

}  // namespace kestrova::settings
