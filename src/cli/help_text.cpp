// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help_text.h"

#include "cli/key_names.h"
#include "settings/key_delay.h"

namespace kestrova::cli {
namespace {

// Wraps a list of words into lines of at most `width` columns after `indent`.
std::string WrapWords(const std::vector<std::string>& words, std::size_t width, const std::string& indent) {
  // text collects the finished lines; line is the one being filled, starting with the indent.
  std::string text;
  std::string line = indent;
  for (const std::string& word : words) {
    // A line breaks only when it already holds a word and a space plus the next word would pass
    // width; a lone word longer than width stays on its own overlong line. With width 10 and no
    // indent, "abcd" and "efgh" give "abcd efgh" (9 columns), and a following "ij" would need 12,
    // so it starts a new line.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
      text += line + '\n';
      line = indent;
    }
    line += (line.size() > indent.size() ? " " : "") + word;
  }
  // The last line is always added with its newline, so an empty list yields the indent followed by
  // a newline.
  return text + line + '\n';
}

}  // namespace

std::string ShortcutHelp() {
  std::vector<std::string> modifiers;
  for (const NamedModifier& modifier : ModifierNames()) modifiers.push_back(modifier.name);
  std::vector<std::string> keys;
  for (const NamedKey& key : KeyNames()) keys.push_back(key.name);
  // Thirteen columns is the width of "  keys       " and of "  modifiers  ", so wrapped key lines
  // line up under the first key.
  const std::string indent(13, ' ');
  // Every key line starts with the indent; the first one's indent is cut below because the "keys"
  // label already fills those columns.
  const std::string keyLines = WrapWords(keys, 78, indent);
  // The command column is plain text except for the delay limit, which is filled in from
  // kMaxKeyDelay.
  return "Commands:\n"
         "  list                                                 the interfaces with the IDs, the one used\n"
         "  assign SWITCH SHORTCUT [--delay MS] [--long-press]   SWITCH is 1 to 4\n"
         "  delay MS [--long-press]                              MS is 0 to " +
         std::to_string(settings::kMaxKeyDelay) +
         "\n"
         "  playback single|loop [--power-on]                    sets the key delay to 0\n"
         "  clear --yes                                          every record becomes FF\n"
         "  raw \"AA 01 04 01 3A 00 00\"                           one frame of seven bytes\n"
         "  apply FILE                                           writes a JSON profile\n"
         "  validate FILE                                        checks one, writes nothing\n"
         "  watch [--json] [--count N] [--timeout S]             prints each press the switch plays\n"
         "  verify FILE [--timeout S]                            asks for each press, compares with FILE\n"
         "\n"
         "SHORTCUT is mod+...+key (case-insensitive) or mouse:left, mouse:middle, mouse:right\n"
         "  modifiers  " +
         WrapWords(modifiers, 78, "").substr(0) + "  keys       " + keyLines.substr(indent.size()) +
         "  usage:0xNN any keyboard usage, also those the keyboard lacks (usage:0x68 is F13)\n\n";
}

std::string ExitStatusHelp() {
  return "Exit status: 0 done; 1 a write failed; 2 usage or bad input, nothing written;\n"
         "3 device not found; 4 device found but access denied. verify: 1 when a switch\n"
         "plays something else than the profile, or nothing within the timeout.\n";
}

}  // namespace kestrova::cli
