// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/input_error.h"
#include "input_error_matcher.h"

namespace kestrova::cli {
namespace {

// Switch "1" to "4" fill indices 0 to 3. mouse:left is MouseShortcut{0}, and the text is kept as
// written next to the parsed shortcut.
TEST(ProfileTest, ReadsEveryMember) {
  const Profile profile =
      ParseProfile(R"({"switches": {"1": "ctrl+c", "2": "ctrl+v", "3": "mouse:left", "4": "shift+f5"},
      "delay": 300, "long_press": true, "play_mode": "single", "power_on": false})");

  EXPECT_EQ(profile.switches[0], Shortcut(KeyShortcut{0x01, 0x06}));
  EXPECT_EQ(profile.switches[1], Shortcut(KeyShortcut{0x01, 0x19}));
  EXPECT_EQ(profile.switches[2], Shortcut(MouseShortcut{0}));
  EXPECT_EQ(profile.switches[3], Shortcut(KeyShortcut{0x02, 0x3E}));
  EXPECT_EQ(profile.shortcutTexts[3], "shift+f5");
  EXPECT_EQ(profile.delayMilliseconds, 300);
  EXPECT_TRUE(profile.longPress);
  EXPECT_EQ(profile.playMode, PlayMode::Single);
  EXPECT_FALSE(profile.powerOnRun);
}

// A missing member takes its default: no shortcut, delay 0, no long press, Loop, and run on
// power-on. 65535 is the largest delay accepted.
TEST(ProfileTest, WhatIsLeftOutIsEmptyOrWhatAKeyAssignmentWrites) {
  const Profile profile = ParseProfile(R"({"switches": {"2": "a"}})");

  EXPECT_FALSE(profile.switches[0].has_value());
  EXPECT_EQ(profile.switches[1], Shortcut(KeyShortcut{0x00, 0x04}));
  EXPECT_FALSE(profile.switches[2].has_value());
  EXPECT_FALSE(profile.switches[3].has_value());
  EXPECT_EQ(profile.delayMilliseconds, 0);
  EXPECT_FALSE(profile.longPress);
  EXPECT_EQ(profile.playMode, PlayMode::Loop);
  EXPECT_TRUE(profile.powerOnRun);

  EXPECT_FALSE(ParseProfile("{}").switches[0].has_value());
  EXPECT_EQ(ParseProfile(R"({"delay": 65535})").delayMilliseconds, 65535);
}

struct BadProfile {
  const char* json;
  const char* message;
};

// The switch keys must be exactly "1" to "4", with no zero and no leading zero. No member may
// repeat. The delay must be a whole number from 0 to 65535.
TEST(ProfileTest, RefusesBadProfilesAndSaysWhy) {
  const BadProfile cases[] = {
      {R"({"switches": {"1": "ctrl+c"})", "not valid JSON"},
      {"", "not valid JSON"},
      // The parser reports a number beyond double with another exception.
      {R"({"delay": 1e999})", "not valid JSON"},
      {R"(["ctrl+c"])", "a profile is a JSON object"},
      {R"({"delay": 300, "longpress": true})", "unknown member \"longpress\" in the profile"},
      {R"({"switches": {"5": "a"}})", "unknown member \"5\" in \"switches\""},
      {R"({"switches": {"0": "a"}})", "unknown member \"0\""},
      {R"({"switches": {"01": "a"}})", "unknown member \"01\""},
      {R"({"switches": ["a"]})", "\"switches\" must be an object"},
      {R"({"switches": {"1": 4}})", "switch \"1\" must be a shortcut text"},
      {R"({"switches": {"2": "ctrl+foo"}})", "switch \"2\": unknown key 'foo'"},
      {R"({"switches": {"1": "a", "1": "b"}})", "member \"1\" given twice"},
      {R"({"delay": 1, "delay": 2})", "member \"delay\" given twice"},
      {R"({"delay": 65536})", "\"delay\" 65536 is out of range"},
      {R"({"delay": -1})", "\"delay\" -1 is out of range"},
      {R"({"delay": 2.5})", "whole number"},
      {R"({"delay": "300"})", "whole number"},
      {R"({"long_press": 1})", "\"long_press\" must be true or false"},
      {R"({"power_on": "yes"})", "\"power_on\" must be true or false"},
      {R"({"play_mode": "once"})", "\"play_mode\" must be \"single\" or \"loop\""},
  };
  // Each case must throw InputError whose text contains its message; the JSON is printed beside
  // any failure.
  for (const BadProfile& c : cases) {
    EXPECT_TRUE(RefusedWith([&c] { ParseProfile(c.json); }, c.message)) << c.json;
  }
}

TEST(ProfileTest, AFileThatCannotBeReadIsBadInput) {
  EXPECT_THROW(ReadProfileFile(::testing::TempDir() + "/no-such-profile.json"), InputError);
}

// A file larger than any profile can be is refused before it is parsed: a
// wrong file of megabytes, or one that never ends, costs neither memory nor
// time. A profile laid out generously still reads.
TEST(ProfileTest, AFileLargerThanAnyProfileIsRefusedUnparsed) {
  // The valid profile is padded with newlines to exactly kMaxProfileBytes, so it must still read,
  // while one byte more is refused.
  const std::string profile = R"({"switches": {"1": "ctrl+c"}})";
  const std::string atTheLimit = profile + std::string(kMaxProfileBytes - profile.size(), '\n');
  const std::string path = ::testing::TempDir() + "/profile-size.json";
  const auto write = [&path](const std::string& text) { std::ofstream(path, std::ios::binary) << text; };

  write(atTheLimit);
  EXPECT_TRUE(ReadProfileFile(path).switches[0].has_value()) << "a profile of exactly the limit";

  // Five MiB of '[' would fail to parse anyway, so the size message shows that it is refused
  // before any parsing.
  for (const std::string& tooLarge : {atTheLimit + " ", std::string(std::size_t{5} << 20, '[')}) {
    write(tooLarge);
    EXPECT_TRUE(RefusedWith([&path] { ReadProfileFile(path); }, path + ": larger than any profile can be"))
        << tooLarge.size() << " bytes";
  }
  // The file is shared by the whole suite's runs under TempDir, so it is removed here.
  std::remove(path.c_str());
  // /dev/zero never ends, and it is only tried where it exists.
  if (std::filesystem::exists("/dev/zero")) {
    EXPECT_TRUE(RefusedWith([] { ReadProfileFile("/dev/zero"); }, "larger than any profile can be"));
  }
}

}  // namespace
}  // namespace kestrova::cli
