#include "cli/help_text.h"

#include "cli/key_names.h"

namespace kestrova::cli {
namespace {

// Wraps a list of words into lines of at most `width` columns after `indent`.
std::string WrapWords(const std::vector<std::string>& words, std::size_t width, const std::string& indent) {
  std::string text;
  std::string line = indent;
  for (const std::string& word : words) {
    if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
      text += line + '\n';
      line = indent;
    }
    line += (line.size() > indent.size() ? " " : "") + word;
  }
  return text + line + '\n';
}

}  // namespace

std::string ShortcutHelp() {
  std::vector<std::string> modifiers;
  for (const NamedModifier& modifier : ModifierNames()) modifiers.push_back(modifier.name);
  std::vector<std::string> keys;
  for (const NamedKey& key : KeyNames()) keys.push_back(key.name);
  return "SHORTCUT is mod+...+key, case-insensitive, or mouse:left, mouse:middle, mouse:right.\n"
         "Modifiers:\n" +
         WrapWords(modifiers, 78, "  ") +
         "Keys (the on-screen keyboard's names; usage:0xNN gives any keyboard usage, such as usage:0x68 for F13):\n" +
         WrapWords(keys, 78, "  ");
}

std::string ExitStatusHelp() {
  return "Exit status: 0 done; 1 a write failed; 2 usage or bad input, nothing written;\n"
         "3 device not found; 4 device found but access denied.\n";
}

}  // namespace kestrova::cli
