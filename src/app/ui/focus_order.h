// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <string_view>
#include <vector>

namespace kestrova::ui {

// The visible controls in reading order, as Tab visits them: the strip from
// left to right, the on-screen keyboard row by row, then the shop link and
// the log. kKeyboardPlace stands for every button of the keyboard panel.
constexpr std::string_view kKeyboardPlace = "*keyboard*";
constexpr std::array<std::string_view, 11> kFocusOrder = {
    "Label3",        "Combo1",       "Check1",  "Iwrite",     "Command_L_btn", "Command_M_btn",
    "Command_R_btn", kKeyboardPlace, "Label11", "lstResults", "Clear",
};

// The panel's buttons row by row, each row from left to right. A button
// belongs to the row it starts in: a tall key (the keypad's + and Enter)
// comes in the row of its top edge.
std::vector<QWidget*> KeyboardReadingOrder(const QWidget* panel);

// The controls of kFocusOrder in that order, the keyboard expanded.
std::vector<QWidget*> FocusChain(const QWidget* window, const QWidget* panel);

// Makes Tab follow FocusChain.
void ApplyFocusOrder(const QWidget* window, const QWidget* panel);

}  // namespace kestrova::ui
