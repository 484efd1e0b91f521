// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-sim's command line: what each option sets, and the values and
// combinations it refuses rather than misreading.
#include "sim_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova::sim {
namespace {

// On refusal it fails the current test with the parser's message and still returns default
// options, so the caller's own checks run and report too.
SimOptions Parsed(const std::vector<std::string>& args) {
  const ParsedOptions parsed = ParseSimOptions(args);
  EXPECT_TRUE(parsed.options.has_value()) << parsed.message;
  return parsed.options.value_or(SimOptions{});
}

// Empty arguments give one vendor interface with the kernel's node mode, no time limit and
// commands off.
TEST(SimOptions, DefaultsToOneVendorInterfaceWithTheSwitchsIds) {
  const SimOptions options = Parsed({});
  EXPECT_EQ(options.vendorId, 0x2704);
  EXPECT_EQ(options.productId, 0x2018);
  ASSERT_EQ(options.interfaces.size(), 1u);
  EXPECT_EQ(options.interfaces[0].kind, InterfaceKind::Vendor);
  EXPECT_FALSE(options.interfaces[0].nodeMode.has_value());
  EXPECT_FALSE(options.runTime.has_value());
  EXPECT_FALSE(options.commands);
}

TEST(SimOptions, InterfacesKeepTheirOrderAndOctalNodeModes) {
  const SimOptions options =
      Parsed({"--interface", "keyboard:0666", "--interface", "vendor:600", "--interface", "vendor"});
  ASSERT_EQ(options.interfaces.size(), 3u);
  EXPECT_EQ(options.interfaces[0].kind, InterfaceKind::Keyboard);
  // Modes are octal with or without a leading 0: 0666 stays 0666, and 600 below gives 0600.
  EXPECT_EQ(options.interfaces[0].nodeMode, std::optional<mode_t>(0666));
  EXPECT_EQ(options.interfaces[1].kind, InterfaceKind::Vendor);
  EXPECT_EQ(options.interfaces[1].nodeMode, std::optional<mode_t>(0600));
  EXPECT_FALSE(options.interfaces[2].nodeMode.has_value());
}

// IDs are hexadecimal with or without 0x and in either case; 2.5 for --run-time is seconds, giving
// 2500 ms; --schedule is plugged,unplugged in milliseconds.
TEST(SimOptions, ReadsIdsTimesAndTheUnplugTriggers) {
  const SimOptions options = Parsed({"--vid", "0x1a2B", "--pid", "ffff", "--run-time", "2.5", "--schedule", "300,150",
                                     "--cycles", "4", "--unplug-at-output", "2", "--replug-after", "40", "--commands"});
  EXPECT_EQ(options.vendorId, 0x1A2B);
  EXPECT_EQ(options.productId, 0xFFFF);
  EXPECT_EQ(options.runTime, std::optional<std::chrono::milliseconds>(2500));
  EXPECT_EQ(options.pluggedTime, std::optional<std::chrono::milliseconds>(300));
  EXPECT_EQ(options.unpluggedTime, std::chrono::milliseconds(150));
  // --cycles is read here because --schedule is given; alone it is refused below.
  EXPECT_EQ(options.cycles, std::optional<unsigned>(4));
  EXPECT_EQ(options.unplugAtOutput, std::optional<unsigned>(2));
  // --replug-after is accepted here because an unplug trigger is given.
  EXPECT_EQ(options.replugDelay, std::optional<std::chrono::milliseconds>(40));
  EXPECT_TRUE(options.commands);
}

TEST(SimOptions, ReadsTheMouseInterfaceAndThePressSchedule) {
  // --press-every reads interval:switches[:count]: 250 ms, switches 2 and 3, 200 presses.
  const SimOptions options = Parsed({"--interface", "mouse:0660", "--press-every", "250:2,3:200"});
  ASSERT_EQ(options.interfaces.size(), 1u);
  EXPECT_EQ(options.interfaces[0].kind, InterfaceKind::Mouse);
  EXPECT_EQ(options.pressSwitches, (std::vector<int>{2, 3}));
  EXPECT_EQ(options.pressInterval, std::chrono::milliseconds(250));
  EXPECT_EQ(options.pressCount, std::optional<unsigned>(200));
  EXPECT_FALSE(Parsed({"--press-every", "10:4"}).pressCount.has_value()) << "for ever without a count";
}

// Each row must come back with no options, usage status 2 and a message naming the program;
// several fail only for a missing companion option or an out-of-range value, not for bad syntax.
TEST(SimOptions, RefusesWhatItCannotReadWithUsageStatus) {
  const std::vector<std::vector<std::string>> refused = {
      {"--vid", "10000"},              // beyond 16 bits
      {"--vid", "27g4"},               // not hexadecimal
      {"--pid"},                       // value missing
      {"--press-every", "0:1"},        // no interval
      {"--press-every", "100:5"},      // no switch 5
      {"--press-every", "100:1,:3"},   // empty switch
      {"--press-every", "100"},        // no switches
      {"--press-every", "100:1:0"},    // no presses
      {"--interface", "joystick"},     // unknown kind
      {"--interface", "vendor:0999"},  // not octal
      {"--interface", "vendor:"},      // empty mode
      {"--run-time", "-1"},            // negative
      {"--run-time", "1s"},            // trailing text
      {"--schedule", "300"},           // off time missing
      {"--schedule", "0,100"},         // never plugged
      {"--cycles", "3"},               // no schedule to count
      {"--unplug-at-output", "0"},     // reports count from 1
      {"--replug-after", "100"},       // nothing unplugs
      {"--frobnicate", "1"},           // unknown option
      {"--frobnicate"},                // unknown, even without a value
  };
  for (const auto& args : refused) {
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    // The joined arguments label any failure, since the rows share one loop.
    SCOPED_TRACE(shown);
    const ParsedOptions parsed = ParseSimOptions(args);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find("kestrova-sim:"), std::string::npos) << parsed.message;
    // Only the unknown-option rows check the wording; both forms must say it, with or without a
    // value after the name.
    if (args[0] == "--frobnicate") {
      EXPECT_NE(parsed.message.find("unknown option"), std::string::npos) << parsed.message;
    }
  }
}

TEST(SimOptions, HelpIsNoError) {
  // --help also yields no options, so the caller stops, but with status 0 and usage text that
  // lists the options.
  const ParsedOptions parsed = ParseSimOptions({"--help"});
  EXPECT_FALSE(parsed.options.has_value());
  EXPECT_EQ(parsed.exitCode, 0);
  EXPECT_NE(parsed.message.find("--interface"), std::string::npos);
}

}  // namespace
}  // namespace kestrova::sim
