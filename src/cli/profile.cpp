// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/profile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "cli/input_error.h"
#include "settings/key_delay.h"

namespace kestrova::cli {
namespace {

using Json = nlohmann::json;

// The upper bound quoted in errors comes from the same constant Delay checks against.
std::string MaxDelayText() { return std::to_string(settings::kMaxKeyDelay); }

// Throws on the first member whose name is not in `known`, naming it and `where`; an empty object
// passes.
void RejectUnknownMembers(const Json& object, std::initializer_list<std::string_view> known, const std::string& where) {
  for (const auto& [name, value] : object.items()) {
    bool isKnown = false;
    for (const std::string_view candidate : known) isKnown = isKnown || name == candidate;
    if (isKnown) continue;
    std::string message = "unknown member \"";
    message.append(name).append("\" in ").append(where);
    throw InputError(message);
  }
}

// Only JSON true or false pass; 0, 1 or "true" are refused.
bool Boolean(const Json& value, const std::string& name) {
  if (!value.is_boolean()) throw InputError("\"" + name + "\" must be true or false");
  return value.get<bool>();
}

// A negative integer is not unsigned, so it falls through to the out-of-range error, as does
// anything above settings::kMaxKeyDelay. Values such as 1.5 or "300" fail the first check as not
// whole numbers.
std::uint16_t Delay(const Json& value) {
  if (!value.is_number_integer())
    throw InputError("\"delay\" must be a whole number of milliseconds, 0 to " + MaxDelayText());
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t{settings::kMaxKeyDelay}) {
    return static_cast<std::uint16_t>(value.get<std::uint64_t>());
  }
  throw InputError("\"delay\" " + value.dump() + " is out of range: 0 to " + MaxDelayText() + " ms");
}

// Compares the JSON value with strings, so a non-string such as 1 also ends in the error; case
// matters, so "Loop" is refused.
PlayMode Mode(const Json& value) {
  if (value == "single") return PlayMode::Single;
  if (value == "loop") return PlayMode::Loop;
  throw InputError("\"play_mode\" must be \"single\" or \"loop\"");
}

// Switch names are checked against "1" to "4" before any is read, which keeps name[0] - '1' in
// 0..3. A bad shortcut's message gets the switch name as a prefix.
void ReadSwitches(const Json& switches, Profile& profile) {
  if (!switches.is_object()) throw InputError("\"switches\" must be an object such as {\"1\": \"ctrl+c\"}");
  RejectUnknownMembers(switches, {"1", "2", "3", "4"}, "\"switches\" (switches are \"1\" to \"4\")");
  for (const auto& [name, value] : switches.items()) {
    if (!value.is_string()) throw InputError("switch \"" + name + "\" must be a shortcut text such as \"ctrl+c\"");
    const std::size_t index = static_cast<std::size_t>(name[0] - '1');
    const std::string text = value.get<std::string>();
    try {
      profile.switches.at(index) = ParseShortcut(text);
    } catch (const InputError& error) {
      throw InputError("switch \"" + name + "\": " + error.what());
    }
    // The text is stored only after its shortcut parsed, next to it, for showing the switch as
    // written.
    profile.shortcutTexts.at(index) = text;
  }
}

}  // namespace

Profile ParseProfile(std::string_view jsonText) {
  Json root;
  // The parser keeps one of two equal member names; a profile that names a
  // switch twice is a mistake to point out, not a choice to make silently.
  std::vector<std::set<std::string>> namesPerObject;
  // One set of names is kept per open object, so the same name in two different objects is
  // allowed; only a repeat within one object throws.
  const auto refuseRepeatedNames = [&namesPerObject](int /*depth*/, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) namesPerObject.emplace_back();
    if (event == Json::parse_event_t::object_end && !namesPerObject.empty()) namesPerObject.pop_back();
    // A key event always comes inside an object, so back() has a set to insert into.
    if (event == Json::parse_event_t::key && !namesPerObject.back().insert(parsed.get<std::string>()).second) {
      throw InputError("member \"" + parsed.get<std::string>() + "\" given twice");
    }
    // Returning true keeps every parsed value: the callback only refuses input and never drops
    // any.
    return true;
  };
  try {
    root = Json::parse(jsonText, refuseRepeatedNames);
  } catch (const Json::exception& error) {  // parse_error, and out_of_range for a number too large
    throw InputError(std::string("not valid JSON: ") + error.what());
  }
  if (!root.is_object()) throw InputError("a profile is a JSON object such as {\"switches\": {\"1\": \"ctrl+c\"}}");
  RejectUnknownMembers(root, {"switches", "delay", "long_press", "play_mode", "power_on"}, "the profile");

  Profile profile;
  // Members are read in this fixed order, whatever their order in the file.
  if (root.contains("switches")) ReadSwitches(root["switches"], profile);
  if (root.contains("delay")) profile.delayMilliseconds = Delay(root["delay"]);
  if (root.contains("long_press")) profile.longPress = Boolean(root["long_press"], "long_press");
  if (root.contains("play_mode")) profile.playMode = Mode(root["play_mode"]);
  if (root.contains("power_on")) profile.powerOnRun = Boolean(root["power_on"], "power_on");
  // Members left out keep Profile's defaults: no switches, delay 0, no long press, loop play and
  // power-on run on.
  return profile;
}

Profile ReadProfileFile(const std::string& path) {
  // The path is UTF-8, also where the system's narrow file names are not.
  const std::u8string utf8Path(path.begin(), path.end());
  std::ifstream file(std::filesystem::path(utf8Path), std::ios::binary);
  if (!file) throw InputError("cannot read the profile " + path);
  // One byte more than allowed tells a file that is too large, whatever its
  // kind: its size is not asked, since a pipe or a device has none.
  std::string text(kMaxProfileBytes + 1, '\0');
  // Asks for kMaxProfileBytes + 1 bytes; gcount() tells how many came. A short file sets eof and
  // fail but not bad, so only bad() marks a read error.
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.bad()) throw InputError("cannot read the profile " + path);
  text.resize(static_cast<std::size_t>(file.gcount()));
  // Exactly kMaxProfileBytes bytes pass; one byte more is refused before any parsing.
  if (text.size() > kMaxProfileBytes) {
    throw InputError(path + ": larger than any profile can be (more than " + std::to_string(kMaxProfileBytes) +
                     " bytes)");
  }
  try {
    return ParseProfile(text);
  } catch (const InputError& error) {
    // Parse errors are prefixed with the path, as in "p.json: not valid JSON: ...".
    throw InputError(path + ": " + error.what());
  }
}

}  // namespace kestrova::cli
