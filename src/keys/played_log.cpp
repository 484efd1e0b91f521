// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/played_log.h"

#include <array>
#include <string>

#include "keys/key_table.h"
#include "keys/modifiers.h"
#include "keys/mouse_buttons.h"
#include "text/hex_byte.h"

namespace kestrova::keys {
namespace {

constexpr const char* kPlayedKeys = KESTROVA_TR_NOOP("StatusLog", "开关输出< %1 >");

// A usage with no on-screen key is shown as "0x" followed by upper-case hex, so 0x68 shows as
// "0x68" and 0x6A as "0x6A".
std::string KeyCaption(std::uint8_t usage) {
  if (const auto caption = CaptionOfUsage(usage)) return std::string(*caption);
  return "0x" + HexDigits(usage);
}

}  // namespace

std::vector<LogText> PlayedLog(std::uint8_t modifiers, std::span<const std::uint8_t> keyUsages,
                               std::uint8_t mouseButtons) {
  std::vector<LogText> lines;
  // Modifiers alone still make a line: mask 0x01 with no keys builds "Ctrl + ", which is then
  // trimmed to "Ctrl".
  if (modifiers != 0 || !keyUsages.empty()) {
    std::string shortcut = ModifierLogText(modifiers);
    for (const std::uint8_t usage : keyUsages) shortcut += KeyCaption(usage) + " + ";
    // The branch guarantees at least one modifier or key, so the text always ends in " + " and has
    // at least three characters to drop.
    shortcut.resize(shortcut.size() - 3);  // the last " + "
    lines.push_back({"StatusLog", kPlayedKeys, {shortcut}});
  }
  // Buttons follow the order of kMouseButtons (left, middle, right), not the order of their bits
  // 1, 4, 2.
  for (const MouseButton& button : kMouseButtons) {
    if ((mouseButtons & button.bit) != 0) lines.push_back({"StatusLog", button.playedSource, {}});
  }
  return lines;
}

}  // namespace kestrova::keys
