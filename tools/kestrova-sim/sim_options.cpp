// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

namespace kestrova::sim {
namespace {

// ParseSimOptions returns this text with exit code 0 when it sees --help or -h.
constexpr const char* kUsage = R"(usage: kestrova-sim [options]

Creates a simulated foot switch on the kernel's uhid interface and prints
what the host sends to it, one line per event:
  plugged I KIND | node I KIND /dev/hidrawN | open I | close I
  output I KIND TYPE BYTES...  | stored SLOT CMD D0 D1 D2 D3 | ignored I
  press N | input I KIND BYTES... (each report a press sends)
  unplugged I | record SLOT CMD D0 D1 D2 D3 (32 lines, then "records end")
I counts the interfaces from 0 in creation order.

options:
  --vid HEX, --pid HEX    USB IDs (default 2704 and 2018)
  --name TEXT             device name
  --interface KIND[:MODE] add an interface, KIND vendor, keyboard (a boot
                          keyboard) or mouse (three buttons), in this order;
                          MODE (octal) is set on its hidraw node when it
                          appears; default: one vendor interface
  --run-time SECONDS      end after this time (default: run until stopped)
  --schedule ON,OFF       plugged ON ms, unplugged OFF ms, repeatedly
  --cycles N              with --schedule: N unplug/plug rounds, then stay
  --unplug-at-output N    unplug when the Nth output report arrives
  --replug-after MS       with --unplug-at-output: plug in again after MS
  --press-every MS:LIST[:COUNT]
                          press the switches of LIST (such as 2,3) in turn,
                          one every MS ms, COUNT presses in all (default:
                          until the end)
  --commands              read commands from standard input:
                          plug, unplug, dump, quit, press N (switch N plays
                          its record on the keyboard or mouse interface)
  --uhid PATH             the uhid device (default /dev/uhid)
  --help

signals: SIGUSR1 unplugs or plugs in again, SIGUSR2 prints the records,
SIGINT and SIGTERM print the records and end.
)";

// The whole text must be digits in `base`. There is no sign, so "-1" and "+1" fail, and trailing
// characters fail, so "12x" fails too. A value too large for unsigned long also fails, since
// from_chars then reports an error.
bool ParseUnsigned(std::string_view text, unsigned long& value, int base = 10) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseHexId(std::string_view text, std::uint16_t& id) {
  // The 0x prefix is optional. "0x" alone leaves empty text, which is refused. "10000" is 65536,
  // above 0xFFFF, so it fails.
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  unsigned long value = 0;
  if (!ParseUnsigned(text, value, 16) || value > 0xFFFF) return false;
  id = static_cast<std::uint16_t>(value);
  return true;
}

// Only a plain decimal count of milliseconds is accepted, with no unit suffix.
bool ParseMilliseconds(std::string_view text, std::chrono::milliseconds& time) {
  unsigned long value = 0;
  if (!ParseUnsigned(text, value)) return false;
  time = std::chrono::milliseconds(value);
  return true;
}

bool ParseSeconds(const std::string& text, std::chrono::milliseconds& time) {
  std::size_t used = 0;
  double seconds = 0;
  try {
    // stod throws on text with no number, or on a number outside double's range; both are caught
    // and refused.
    seconds = std::stod(text, &used);
  } catch (...) {
    return false;
  }
  // `used` must cover the whole text, so "5s" fails. `!(seconds >= 0)` refuses NaN as well as
  // negative values. The 1e9 cap keeps the millisecond count within range. For example, "1.5"
  // becomes 1500 ms.
  if (used != text.size() || !(seconds >= 0) || seconds > 1e9) return false;
  time = std::chrono::milliseconds(std::llround(seconds * 1000));
  return true;
}

bool ParseInterface(std::string_view text, InterfaceSpec& spec) {
  const std::size_t colon = text.find(':');
  const std::string_view kind = text.substr(0, colon);
  if (kind == "vendor") {
    spec.kind = InterfaceKind::Vendor;
  } else if (kind == "keyboard") {
    spec.kind = InterfaceKind::Keyboard;
  } else if (kind == "mouse") {
    spec.kind = InterfaceKind::Mouse;
  } else {
    return false;
  }
  if (colon == std::string_view::npos) return true;
  unsigned long mode = 0;
  // The mode is octal and may be at most 07777, so "keyboard:0666" sets 0666. A trailing colon
  // with nothing after it fails.
  if (!ParseUnsigned(text.substr(colon + 1), mode, 8) || mode > 07777) return false;
  spec.nodeMode = static_cast<mode_t>(mode);
  return true;
}

// MS:LIST[:COUNT], LIST switch numbers separated by commas.
bool ParsePressSchedule(std::string_view text, SimOptions& options) {
  // The interval must be nonzero. For example, "250:2,3:10" gives 250 ms, switches {2, 3} and 10
  // presses.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || !ParseMilliseconds(text.substr(0, colon), options.pressInterval) ||
      options.pressInterval.count() == 0) {
    return false;
  }
  std::string_view rest = text.substr(colon + 1);
  // The count is taken off the end first, so what remains of `rest` is only the comma-separated
  // list.
  const std::size_t countColon = rest.find(':');
  if (countColon != std::string_view::npos) {
    unsigned long count = 0;
    if (!ParseUnsigned(rest.substr(countColon + 1), count) || count == 0 || count > 1'000'000) return false;
    options.pressCount = static_cast<unsigned>(count);
    rest = rest.substr(0, countColon);
  }
  // Clearing the list makes a repeated --press-every replace it instead of adding to it.
  options.pressSwitches.clear();
  for (;;) {
    const std::size_t comma = rest.find(',');
    unsigned long number = 0;
    // An empty item fails, because ParseUnsigned refuses empty text. So "2,,3" and a trailing
    // comma are both refused.
    if (!ParseUnsigned(rest.substr(0, comma), number) || number < 1 || number > 4) return false;
    options.pressSwitches.push_back(static_cast<int>(number));
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

ParsedOptions Fail(const std::string& message) {
  // Exit code 2 marks a usage error. main writes this message to standard error, because the exit
  // code is nonzero.
  return ParsedOptions{std::nullopt, "kestrova-sim: " + message + " (see --help)", 2};
}

}  // namespace

const char* KindName(InterfaceKind kind) {
  switch (kind) {
    case InterfaceKind::Vendor: return "vendor";
    case InterfaceKind::Keyboard: return "keyboard";
    case InterfaceKind::Mouse: return "mouse";
  }
  // This return is reached only by a value outside the three named kinds.
  return "unknown";
}

std::optional<int> ParseSwitchNumber(std::string_view text) {
  unsigned long number = 0;
  if (!ParseUnsigned(text, number) || number < 1 || number > 4) return std::nullopt;
  return static_cast<int>(number);
}

ParsedOptions ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // --help ends parsing at once. Options after it are never checked.
    if (option == "--help" || option == "-h") return ParsedOptions{std::nullopt, kUsage, 0};
    if (option == "--commands") {
      options.commands = true;
      continue;
    }
    static constexpr std::string_view kWithValue[] = {"--vid",          "--pid",        "--name",
                                                      "--uhid",         "--interface",  "--run-time",
                                                      "--schedule",     "--cycles",     "--unplug-at-output",
                                                      "--replug-after", "--press-every"};
    if (std::find(std::begin(kWithValue), std::end(kWithValue), option) == std::end(kWithValue)) {
      return Fail("unknown option " + option);
    }
    // The next argument is always taken as the value, even if it starts with "--".
    if (i + 1 >= args.size()) return Fail(option + " needs a value");
    const std::string& value = args[++i];
    bool ok = true;
    if (option == "--vid") {
      ok = ParseHexId(value, options.vendorId);
    } else if (option == "--pid") {
      ok = ParseHexId(value, options.productId);
    } else if (option == "--name") {
      options.name = value;
    } else if (option == "--uhid") {
      options.uhidPath = value;
    } else if (option == "--interface") {
      InterfaceSpec spec;
      ok = ParseInterface(value, spec);
      // The spec is added before `ok` is checked. If parsing failed, the check below ends the
      // parse, so the bad spec is never used.
      options.interfaces.push_back(spec);
    } else if (option == "--run-time") {
      std::chrono::milliseconds time{};
      ok = ParseSeconds(value, time);
      options.runTime = time;
    } else if (option == "--schedule") {
      const std::size_t comma = value.find(',');
      std::chrono::milliseconds on{}, off{};
      ok = comma != std::string::npos && ParseMilliseconds(std::string_view(value).substr(0, comma), on) &&
           ParseMilliseconds(std::string_view(value).substr(comma + 1), off) && on.count() > 0;
      options.pluggedTime = on;
      options.unpluggedTime = off;
    } else if (option == "--cycles") {
      unsigned long count = 0;
      ok = ParseUnsigned(value, count) && count <= 1'000'000;
      options.cycles = static_cast<unsigned>(count);
    } else if (option == "--unplug-at-output") {
      unsigned long count = 0;
      ok = ParseUnsigned(value, count) && count > 0 && count <= 1'000'000;
      options.unplugAtOutput = static_cast<unsigned>(count);
    } else if (option == "--press-every") {
      ok = ParsePressSchedule(value, options);
    } else if (option == "--replug-after") {
      std::chrono::milliseconds delay{};
      ok = ParseMilliseconds(value, delay);
      options.replugDelay = delay;
    }
    // NOLINTNEXTLINE(performance-inefficient-string-concatenation): built once, on the way out
    if (!ok) return Fail("bad value for " + option + ": " + value);
  }
  // These dependency checks run after the loop, so --cycles may come before --schedule, and
  // --replug-after before --unplug-at-output.
  if (options.cycles && !options.pluggedTime) return Fail("--cycles needs --schedule");
  if (options.replugDelay && !options.unplugAtOutput) return Fail("--replug-after needs --unplug-at-output");
  // With no --interface given, the device gets one interface with the default spec.
  if (options.interfaces.empty()) options.interfaces.push_back(InterfaceSpec{});
  return ParsedOptions{options, "", 0};
}

}  // namespace kestrova::sim
