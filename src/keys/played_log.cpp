// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/played_log.h"

#include <array>
#include <string>

#include "keys/key_table.h"
#include "keys/modifiers.h"

namespace kestrova::keys {
namespace {

constexpr const char* kPlayedKeys = KESTROVA_TR_NOOP("StatusLog", "开关输出< %1 >");

struct PlayedButton {
  std::uint8_t bit;
  const char* source;
};
// Left, middle, right, as the mouse buttons stand in the window.
constexpr std::array<PlayedButton, 3> kPlayedButtons = {{
    {0x01, KESTROVA_TR_NOOP("StatusLog", "开关输出鼠标 < 左键单击 >")},
    {0x04, KESTROVA_TR_NOOP("StatusLog", "开关输出鼠标 < 中键单击 >")},
    {0x02, KESTROVA_TR_NOOP("StatusLog", "开关输出鼠标 < 右键单击 >")},
}};

std::string KeyCaption(std::uint8_t usage) {
  for (const KeySpec& key : KeyTable()) {
    if (key.shown && !key.code.empty() && key.usage == usage) return std::string(key.caption);
  }
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  return std::string("0x") + kDigits[usage >> 4] + kDigits[usage & 0xF];
}

}  // namespace

std::vector<LogText> PlayedLog(std::uint8_t modifiers, std::span<const std::uint8_t> keyUsages,
                               std::uint8_t mouseButtons) {
  std::vector<LogText> lines;
  if (modifiers != 0 || !keyUsages.empty()) {
    std::string shortcut = ModifierLogText(modifiers);
    for (const std::uint8_t usage : keyUsages) shortcut += KeyCaption(usage) + " + ";
    shortcut.resize(shortcut.size() - 3);  // the last " + "
    lines.push_back({"StatusLog", kPlayedKeys, {shortcut}});
  }
  for (const PlayedButton& button : kPlayedButtons) {
    if ((mouseButtons & button.bit) != 0) lines.push_back({"StatusLog", button.source, {}});
  }
  return lines;
}

}  // namespace kestrova::keys
