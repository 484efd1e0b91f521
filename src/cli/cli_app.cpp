// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/device_session.h"
#include "cli/frame_text.h"
#include "cli/frame_writers.h"
#include "cli/help_text.h"
#include "cli/input_error.h"
#include "cli/interface_listing.h"
#include "cli/key_names.h"
#include "cli/profile.h"
#include "cli/profile_writer.h"
#include "cli/shortcut.h"
#include "commands/command_result.h"
#include "commands/device_commands.h"
#include "commands/frame_writer.h"
#include "hid/wanted_id.h"
#include "keys/mouse_buttons.h"

namespace kestrova::cli {
namespace {

// The largest value of the 16-bit delay that AssignPlan casts to, so a delay that passed the range
// check always fits.
constexpr int kMaxDelay = 65535;

// One set of fields for every subcommand: CLI11 writes into them during parse, each subcommand
// binds only the fields it uses, and anything not given keeps these defaults.
struct Options {
  DeviceChoice device;
  bool dryRun = false;
  std::string switchText;
  std::string shortcutText;
  int delay = 0;
  bool longPress = false;
  std::string playMode;
  bool powerOn = false;
  bool confirmed = false;
  std::string frameText;
  std::string file;
};

// Owned by the CLI::App they came from and valid only while it lives; after parse, parsed() tells
// which one was chosen.
struct Subcommands {
  CLI::App* list;
  CLI::App* assign;
  CLI::App* delay;
  CLI::App* playback;
  CLI::App* clear;
  CLI::App* raw;
  CLI::App* apply;
  CLI::App* validate;
};

// A command checked and ready: the frames it writes, and what to say after.
struct Plan {
  // It takes the writer and the sleeper as arguments, so the same plan can print its frames on a
  // dry run or write them to the device.
  std::function<commands::CommandResult(commands::FrameWriter&, const commands::Sleeper&)> run;
  std::string doneMessage;
};

// Binds each option to a field of o, so o must outlive app.parse, which fills it.
Subcommands Describe(CLI::App& app, Options& o) {
  app.set_version_flag("--version", std::string("kestrova-cli ") + KESTROVA_VERSION);
  app.add_option("--vid", o.device.vendorText, "vendor ID, hexadecimal (default 2704)");
  app.add_option("--pid", o.device.productText, "product ID, hexadecimal (default 2018)");
  app.add_option("--device", o.device.path, "use only the HID interface at PATH (its IDs must match)")
      ->type_name("PATH");
  app.add_flag("--dry-run", o.dryRun, "open and write nothing; print each frame instead");
  // Exactly one subcommand must be given; none, or two, is a parse error.
  app.require_subcommand(1);
  app.footer(ShortcutHelp() + ExitStatusHelp());

  Subcommands s{};
  s.list = app.add_subcommand("list", "list the HID interfaces with the IDs, whether each opens and which is used");
  s.assign = app.add_subcommand("assign", "store a shortcut or a mouse click in a switch");
  // Kept as text and checked by ParseSwitch, so the error can quote what was typed.
  s.assign->add_option("SWITCH", o.switchText, "1 to 4")->required();
  s.assign->add_option("SHORTCUT", o.shortcutText, "such as ctrl+c, shift+f5, usage:0x68, mouse:left")->required();
  // The range is inclusive at both ends: 0 and 65535 pass, 65536 fails while parsing.
  s.assign->add_option("--delay", o.delay, "key delay in ms written with a key (default 0)")
      ->check(CLI::Range(0, kMaxDelay))
      ->type_name("MS");
  s.assign->add_flag("--long-press", o.longPress, "set the long-press flag written with a key");
  s.delay = app.add_subcommand("delay", "write the key delay and the long-press flag");
  s.delay->add_option("MS", o.delay, "0 to 65535")->required()->check(CLI::Range(0, kMaxDelay));
  s.delay->add_flag("--long-press", o.longPress, "set the long-press flag");
  s.playback = app.add_subcommand("playback", "write the play mode and power-on run (the key delay becomes 0)");
  // PlanFor compares only with "loop"; with this check, every other accepted value is "single".
  s.playback->add_option("MODE", o.playMode, "single or loop")->required()->check(CLI::IsMember({"single", "loop"}));
  s.playback->add_flag("--power-on", o.powerOn, "play the stored keys as soon as the switch gets power");
  s.clear = app.add_subcommand("clear", "overwrite every record of the device with FF");
  s.clear->add_flag("--yes", o.confirmed, "confirm: clear really is meant");
  s.raw = app.add_subcommand("raw", "write one frame as given");
  s.raw->add_option("FRAME", o.frameText, "seven hex bytes, such as \"AA 01 04 01 3A 00 00\"")->required();
  s.apply = app.add_subcommand("apply", "write a profile file: the device then holds exactly what it says");
  s.apply->add_option("FILE", o.file, "profile (JSON)")->required();
  s.validate = app.add_subcommand("validate", "check a profile file without touching a device");
  s.validate->add_option("FILE", o.file, "profile (JSON)")->required();
  return s;
}

// Exactly one character from '1' to '4': "3" gives 3, while "03", " 3", "5" and "" all throw.
int ParseSwitch(const std::string& text) {
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '4') return text[0] - '0';
  throw InputError("bad switch '" + text + "': the switches are 1 to 4");
}

// Plural(1, "frame") gives "1 frame"; 0 and 2 give "0 frames" and "2 frames".
std::string Plural(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Everything is parsed here, before any device is opened, so bad input throws InputError without
// touching the switch.
Plan AssignPlan(const Options& o) {
  const int switchNumber = ParseSwitch(o.switchText);
  const Shortcut shortcut = ParseShortcut(o.shortcutText);
  // "Ctrl+C" on switch 1 is reported as "switch 1: ctrl+c".
  const std::string done = "switch " + std::to_string(switchNumber) + ": " + AsciiLowerCase(o.shortcutText);
  if (const auto* mouse = std::get_if<MouseShortcut>(&shortcut)) {
    // Since the default delay is 0, an explicit "--delay 0" with a mouse click cannot be told
    // apart and passes.
    if (o.delay != 0 || o.longPress) throw InputError("--delay and --long-press go with a key, not a mouse click");
    return {[switchNumber, button = mouse->button](commands::FrameWriter& writer, const commands::Sleeper&) {
              return commands::AssignMouse(writer, switchNumber, keys::kMouseButtons.at(button));
            },
            done};
  }
  const commands::KeyAssignment assignment =
      KeyAssignmentFor(switchNumber, std::get<KeyShortcut>(shortcut), static_cast<std::uint16_t>(o.delay), o.longPress);
  return {[assignment](commands::FrameWriter& writer, const commands::Sleeper& sleep) {
            return commands::AssignKey(writer, sleep, assignment);
          },
          done};
}

// Subcommands are tried in order, and the last return serves apply: RunCli handles validate and
// list before PlanFor is called.
Plan PlanFor(const Subcommands& s, const Options& o) {
  if (s.assign->parsed()) return AssignPlan(o);
  if (s.delay->parsed()) {
    // KeyDelaySettings takes the delay as a double, so the whole number is converted.
    return {[settings = commands::KeyDelaySettings{static_cast<double>(o.delay), o.longPress}](
                commands::FrameWriter& writer, const commands::Sleeper& sleep) {
              return commands::SetKeyDelay(writer, sleep, settings);
            },
            "key delay " + std::to_string(o.delay) + " ms, long press " + (o.longPress ? "on" : "off")};
  }
  if (s.playback->parsed()) {
    return {
        [loop = o.playMode == "loop", powerOn = o.powerOn](commands::FrameWriter& writer, const commands::Sleeper&) {
          return commands::SetPlayMode(writer, powerOn, loop);
        },
        o.playMode + " play, power-on run " + (o.powerOn ? "on" : "off")};
  }
  if (s.clear->parsed()) {
    // The confirmation is required even with --dry-run, where nothing would be written.
    if (!o.confirmed) throw InputError("clear overwrites every record of the device: add --yes to go ahead");
    return {[](commands::FrameWriter& writer, const commands::Sleeper&) { return commands::ClearAllRecords(writer); },
            "device cleared"};
  }
  if (s.raw->parsed()) {
    // ParseRawFrame runs while planning, so a malformed frame is reported before the device is
    // opened.
    return {[frame = ParseRawFrame(o.frameText)](commands::FrameWriter& writer, const commands::Sleeper&) {
              return commands::WriteRawFrame(writer, frame);
            },
            "frame written"};
  }
  // The profile file is read now, so a file that fails to read stops the command before any device
  // is opened.
  return {[profile = ReadProfileFile(o.file)](commands::FrameWriter& writer, const commands::Sleeper& sleep) {
            return ApplyProfile(writer, sleep, profile);
          },
          "profile " + o.file + " written"};
}

// Runs for every subcommand, validate included, so a bad --vid fails even a command that opens no
// device.
void CheckIds(const Options& o) {
  if (!hid::ParseWantedId(o.device.vendorText)) throw InputError("bad --vid '" + o.device.vendorText + "'");
  if (!hid::ParseWantedId(o.device.productText)) throw InputError("bad --pid '" + o.device.productText + "'");
}

std::string AccessDeniedMessage(const DeviceChoice& device) {
#ifdef _WIN32
  // No udev there: the system's own refusal is all there is to tell.
  return "kestrova-cli: the foot switch " + device.vendorText + ":" + device.productText +
         " is there, but Windows refused this user access to it (access denied).\n";
#else
  // The rule repeats the IDs exactly as given, and the text ends with a newline for the error
  // stream.
  return "kestrova-cli: the foot switch " + device.vendorText + ":" + device.productText +
         " is there, but this user may not open it.\n"
         "Fix: install the udev rule 70-kestrova.rules (the package puts it in /usr/lib/udev/rules.d), which holds\n"
         "  SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"" +
         device.vendorText + "\", ATTRS{idProduct}==\"" + device.productText +
         "\", TAG+=\"uaccess\"\n"
         "then run 'sudo udevadm control --reload' and replug the switch.\n";
#endif
}

// Opens the session first, only to learn which interface is used; the exit code follows that open,
// so interfaces can be listed while the exit still reports a failure.
int ListCommand(const Options& o, const CliEnvironment& env) {
  if (o.dryRun) throw InputError("list opens the interfaces to tell which one opens; it does not go with --dry-run");
  DeviceSession session(env.port, o.device);
  const ExitStatus status = session.Open();
  // An empty path when the open failed, so no interface is marked as the one used.
  const std::string used = status == ExitStatus::Done ? session.path() : std::string();
  const auto interfaces =
      ListInterfaces(session.port(), hid::WantedIds::Parse(o.device.vendorText, o.device.productText), used);
  PrintInterfaces(env.out, interfaces);
  // Both notes can appear: no matching interface and, separately, a refusal to open.
  if (interfaces.empty())
    env.err << "kestrova-cli: no HID interface with IDs " << o.device.vendorText << ":" << o.device.productText << "\n";
  if (status == ExitStatus::AccessDenied) env.err << AccessDeniedMessage(o.device);
  return ExitCode(status);
}

// A dry run never opens a device: frames go to the printer, waits cost no time, and the result is
// always Done.
int Run(const Plan& plan, const Options& o, const CliEnvironment& env) {
  if (o.dryRun) {
    PrintingFrameWriter printer(env.out);
    plan.run(printer, [](int /*milliseconds*/) {});
    return ExitCode(ExitStatus::Done);
  }
  DeviceSession session(env.port, o.device);
  const ExitStatus status = session.Open();
  // A refusal gets the how-to-mend text; every other failure to open is reported as not found.
  if (status == ExitStatus::AccessDenied) {
    env.err << AccessDeniedMessage(o.device);
    return ExitCode(status);
  }
  if (status != ExitStatus::Done) {
    env.err << "kestrova-cli: no foot switch " << o.device.vendorText << ":" << o.device.productText
            << (o.device.path ? " at " + *o.device.path : std::string()) << " found\n";
    return ExitCode(status);
  }
  StopAfterFailureWriter device(session.writer());
  // Each composed frame comes back with a flag telling whether its write succeeded.
  const std::vector<commands::WrittenFrame> sent = plan.run(device, env.pause).frames;
  if (sent.empty()) {
    // Every command here composes frames once the device is found; none
    // composed means the command refused, which is a failure to report.
    env.err << "kestrova-cli: nothing was written\n";
    return ExitCode(ExitStatus::WriteFailed);
  }
  // Every unwritten frame is reported with its text; with 3 frames and 2 written, one line is
  // printed and the exit is WriteFailed, without the done message.
  std::size_t written = 0;
  for (const commands::WrittenFrame& frame : sent) {
    if (frame.written) {
      ++written;
    } else {
      env.err << "kestrova-cli: not written to " << session.path() << ": " << PrintedFrame(frame.text) << '\n';
    }
  }
  if (written != sent.size()) return ExitCode(ExitStatus::WriteFailed);
  // For example "frame written (1 frame written to PATH)".
  env.out << plan.doneMessage << " (" << Plural(written, "frame") << " written to " << session.path() << ")\n";
  return ExitCode(ExitStatus::Done);
}

// Reads and prints the profile without opening any device; InputError thrown while reading is
// caught in RunCli and gives BadInput.
int Validate(const Options& o, const CliEnvironment& env) {
  const Profile profile = ReadProfileFile(o.file);
  env.out << o.file << ": valid profile\n";
  for (std::size_t i = 0; i < profile.switches.size(); ++i) {
    // Switches are numbered from 1, and a slot without a shortcut prints "(empty)".
    env.out << "  switch " << i + 1 << ": " << (profile.switches[i] ? profile.shortcutTexts[i] : "(empty)") << '\n';
  }
  env.out << "  delay " << profile.delayMilliseconds << " ms, long press " << (profile.longPress ? "on" : "off") << ", "
          << (profile.playMode == PlayMode::Loop ? "loop" : "single") << " play, power-on run "
          << (profile.powerOnRun ? "on" : "off") << '\n';
  return ExitCode(ExitStatus::Done);
}

}  // namespace

int RunCli(int argc, const char* const* argv, const CliEnvironment& environment) {
  CLI::App app("Sets up the USB foot switch: what each of its four switches plays, and its settings.", "kestrova-cli");
  Options options;
  const Subcommands subcommands = Describe(app, options);
  try {
    // Parse errors, --help and --version all arrive here as CLI::ParseError.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error, environment.out, environment.err);
    // app.exit prints the help, the version or the error, and returns 0 for help and version; any
    // other code is replaced by BadInput.
    return code == 0 ? 0 : ExitCode(ExitStatus::BadInput);
  }
  try {
    CheckIds(options);
    // Order matters: validate and list never go through PlanFor, which would treat them as apply.
    if (subcommands.validate->parsed()) return Validate(options, environment);
    if (subcommands.list->parsed()) return ListCommand(options, environment);
    return Run(PlanFor(subcommands, options), options, environment);
  } catch (const InputError& error) {
    // Planning and Run both run inside this try block, so their InputErrors are reported the same
    // way, with the program's name in front.
    environment.err << "kestrova-cli: " << error.what() << '\n';
    return ExitCode(ExitStatus::BadInput);
  }
}

}  // namespace kestrova::cli
