// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace kestrova::ui {

// The window's texts are written in Chinese; English is their one translation.
enum class UiLanguage { Chinese, English };

// The language for a locale name such as "zh_CN.UTF-8", "en_US" or "C":
// Chinese for a Chinese locale and for one without a language (C, POSIX,
// empty), English for any other.
UiLanguage LanguageForLocale(std::string_view localeName);

}  // namespace kestrova::ui
