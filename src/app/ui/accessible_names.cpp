// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/accessible_names.h"

#include <QCoreApplication>
#include <algorithm>
#include <span>

#include "text/tr_noop.h"

namespace kestrova::ui {
namespace {

// One row per control whose caption is not enough: control is the object name, matched exactly and
// case-sensitively, and name is the untranslated source text handed to translate.
struct SpokenName {
  std::string_view control;
  const char* name;
};

// Rows are keyed by HID usage number, not by caption, so two keys that share a caption still get
// separate rows; a usage absent from the table yields no name.
struct SpokenKey {
  std::uint8_t usage;
  const char* name;
};

// Left and right modifiers share their captions; a screen reader must still
// tell them apart.
constexpr SpokenName kControlNames[] = {
    {"Combo1", KESTROVA_TR_NOOP("Accessibility", "开关选择")},
    {"lstResults", KESTROVA_TR_NOOP("Accessibility", "状态信息")},
    {"Command_ctrl", KESTROVA_TR_NOOP("Accessibility", "左 Ctrl")},
    {"Command_shift", KESTROVA_TR_NOOP("Accessibility", "左 Shift")},
    {"Command_alt", KESTROVA_TR_NOOP("Accessibility", "左 Alt")},
    {"Command_win", KESTROVA_TR_NOOP("Accessibility", "左 Win")},
    {"Command_ctrl_r", KESTROVA_TR_NOOP("Accessibility", "右 Ctrl")},
    {"Command_shift_r", KESTROVA_TR_NOOP("Accessibility", "右 Shift")},
    {"Command_alt_r", KESTROVA_TR_NOOP("Accessibility", "右 Alt")},
    {"Command_win_r", KESTROVA_TR_NOOP("Accessibility", "右 Win")},
};

// By usage, so that the keypad's "7" is not heard as the main "7".
constexpr SpokenKey kKeyNames[] = {
    {45, KESTROVA_TR_NOOP("Accessibility", "减号")},        {46, KESTROVA_TR_NOOP("Accessibility", "等号")},
    {47, KESTROVA_TR_NOOP("Accessibility", "左方括号")},    {48, KESTROVA_TR_NOOP("Accessibility", "右方括号")},
    {50, KESTROVA_TR_NOOP("Accessibility", "反斜杠")},      {51, KESTROVA_TR_NOOP("Accessibility", "分号")},
    {52, KESTROVA_TR_NOOP("Accessibility", "引号")},        {53, KESTROVA_TR_NOOP("Accessibility", "波浪号")},
    {54, KESTROVA_TR_NOOP("Accessibility", "逗号")},        {55, KESTROVA_TR_NOOP("Accessibility", "句号")},
    {56, KESTROVA_TR_NOOP("Accessibility", "斜杠")},        {44, KESTROVA_TR_NOOP("Accessibility", "空格")},
    {79, KESTROVA_TR_NOOP("Accessibility", "右箭头")},      {80, KESTROVA_TR_NOOP("Accessibility", "左箭头")},
    {81, KESTROVA_TR_NOOP("Accessibility", "下箭头")},      {82, KESTROVA_TR_NOOP("Accessibility", "上箭头")},
    {84, KESTROVA_TR_NOOP("Accessibility", "小键盘 除号")}, {85, KESTROVA_TR_NOOP("Accessibility", "小键盘 乘号")},
    {86, KESTROVA_TR_NOOP("Accessibility", "小键盘 减号")}, {87, KESTROVA_TR_NOOP("Accessibility", "小键盘 加号")},
    {88, KESTROVA_TR_NOOP("Accessibility", "小键盘 回车")}, {89, KESTROVA_TR_NOOP("Accessibility", "小键盘 1")},
    {90, KESTROVA_TR_NOOP("Accessibility", "小键盘 2")},    {91, KESTROVA_TR_NOOP("Accessibility", "小键盘 3")},
    {92, KESTROVA_TR_NOOP("Accessibility", "小键盘 4")},    {93, KESTROVA_TR_NOOP("Accessibility", "小键盘 5")},
    {94, KESTROVA_TR_NOOP("Accessibility", "小键盘 6")},    {95, KESTROVA_TR_NOOP("Accessibility", "小键盘 7")},
    {96, KESTROVA_TR_NOOP("Accessibility", "小键盘 8")},    {97, KESTROVA_TR_NOOP("Accessibility", "小键盘 9")},
    {98, KESTROVA_TR_NOOP("Accessibility", "小键盘 0")},    {99, KESTROVA_TR_NOOP("Accessibility", "小键盘 句号")},
};

// Linear search that returns the first row whose projected field equals key, so row order only
// matters if a key were listed twice, in which case the earlier row wins.
template <typename Row, typename Key, typename Field>
std::optional<QString> Lookup(std::span<const Row> table, const Key& key, Field field) {
  const auto found = std::ranges::find(table, key, field);
  if (found == table.end()) return std::nullopt;
  // The context passed here must match the one each table row was marked with, because Qt's
  // translate returns the source text unchanged when it finds no entry in that context.
  return QCoreApplication::translate(kAccessibilityContext, found->name);
}

}  // namespace

std::optional<QString> AccessibleNameOfControl(std::string_view controlName) {
  // The match is on the exact object name, so a control whose object name changes gets no name
  // from here.
  return Lookup(std::span<const SpokenName>(kControlNames), controlName, &SpokenName::control);
}

std::optional<QString> AccessibleNameOfKey(std::uint8_t usage) {
  // For example, usage 95 finds the keypad 7 row, while usage 36, the main 7 key, is not listed
  // and gives no name.
  return Lookup(std::span<const SpokenKey>(kKeyNames), usage, &SpokenKey::usage);
}

}  // namespace kestrova::ui
