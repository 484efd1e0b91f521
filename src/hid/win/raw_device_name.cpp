// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/win/raw_device_name.h"

#include <cstdint>

#include "text/hex_digit.h"

namespace kestrova::hid::win {
namespace {

constexpr std::size_t kIdDigits = 4;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// The value of a part "<prefix>hhhh" (the prefix in lower case here), or
// none when the part is anything else.
std::optional<std::uint16_t> IdOfPart(std::string_view part, std::string_view prefix) {
  if (!StartsWithIgnoringCase(part, prefix)) return std::nullopt;
  const std::string_view digits = part.substr(prefix.size());
  if (digits.size() != kIdDigits) return std::nullopt;
  unsigned value = 0;
  for (const char c : digits) {
    const auto digit = HexDigitValue(c);
    if (!digit) return std::nullopt;
    value = value << 4 | unsigned{*digit};
  }
  return static_cast<std::uint16_t>(value);
}

// The prefix of a device name, and its older form.
constexpr std::string_view kNamePrefix = "\\\\?\\";
constexpr std::string_view kOldNamePrefix = "\\??\\";

// The name without its prefix and its class part.
std::string_view InterfaceOfName(std::string_view name) {
  for (const std::string_view prefix : {kNamePrefix, kOldNamePrefix}) {
    if (name.starts_with(prefix)) {
      name.remove_prefix(prefix.size());
      break;
    }
  }
  const std::size_t classPart = name.rfind("#{");
  if (classPart != std::string_view::npos && name.ends_with('}')) name = name.substr(0, classPart);
  return name;
}

}  // namespace

std::optional<DeviceIds> IdsFromDeviceName(std::string_view name) {
  const std::size_t start = name.find('#');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view hardwareId = name.substr(start + 1);
  hardwareId = hardwareId.substr(0, hardwareId.find('#'));

  std::optional<std::uint16_t> vendor;
  std::optional<std::uint16_t> product;
  while (!hardwareId.empty()) {
    const std::size_t end = hardwareId.find('&');
    const std::string_view part = hardwareId.substr(0, end);
    if (!vendor) vendor = IdOfPart(part, "vid_");
    if (!product) product = IdOfPart(part, "pid_");
    if (end == std::string_view::npos) break;
    hardwareId.remove_prefix(end + 1);
  }
  if (!vendor || !product) return std::nullopt;
  return DeviceIds{*vendor, *product};
}

bool NameCarriesIds(std::string_view name, const WantedIds& wanted) {
  const std::optional<DeviceIds> ids = IdsFromDeviceName(name);
  return ids && wanted.Matches(*ids);
}

bool SameDeviceInterface(std::string_view name, std::string_view other) {
  const std::string_view a = InterfaceOfName(name);
  const std::string_view b = InterfaceOfName(other);
  if (a.empty() || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace kestrova::hid::win
