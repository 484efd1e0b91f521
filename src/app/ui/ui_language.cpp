// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/ui_language.h"

#include <algorithm>
#include <cctype>

namespace kestrova::ui {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

UiLanguage LanguageForLocale(std::string_view localeName) {
  // The language is what comes before the territory, the code set or the
  // modifier: "zh" in "zh_CN.UTF-8", "zh-Hans-CN" and "zh@pinyin".
  const std::string_view language = localeName.substr(0, localeName.find_first_of("_-.@"));
  const bool noLanguage = language.empty() || language == "C" || language == "POSIX";
  return noLanguage || EqualsIgnoringCase(language, "zh") ? UiLanguage::Chinese : UiLanguage::English;
}

}  // namespace kestrova::ui
