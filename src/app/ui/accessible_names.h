// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrova::ui {

// The translation context of the names screen readers hear.
constexpr const char* kAccessibilityContext = "Accessibility";

// The spoken name of a control whose caption does not say what it is (the
// switch box, the log, the left and right modifiers), in the window's
// language; none where the caption serves.
std::optional<QString> AccessibleNameOfControl(std::string_view controlName);

// The spoken name of an on-screen key by its key code text, for keys whose
// caption is a symbol or repeats another key's (the keypad); none where the
// caption serves.
std::optional<QString> AccessibleNameOfKey(std::uint8_t usage);

}  // namespace kestrova::ui
