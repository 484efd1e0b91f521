// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "event_log.h"
#include "hidraw_node.h"
#include "played_reports.h"
#include "report_descriptors.h"

namespace kestrova::sim {
namespace {

// uhid announces the device before hid core has made its hidraw node; the
// node normally follows within milliseconds, even in an emulated machine.
constexpr std::chrono::milliseconds kNodeWaitLimit{10'000};
// While any interface waits for its hidraw node, PollTimeout caps the wait at this many
// milliseconds, so LookForNodes looks in sysfs about every 2 ms until the node shows or
// kNodeWaitLimit passes.
constexpr int kNodePollMs = 2;
// After a successful chmod, KeepNodeModes restores the wanted mode for this long, checking every
// kModePollMs (50 ms) while the window is open.
constexpr std::chrono::milliseconds kKeepModeFor{3'000};
constexpr int kModePollMs = 50;

// Only the low byte is shown, because the value is narrowed to uint8_t first: 0x104 prints as
// HexBytes prints 0x04.
std::string Hex2(unsigned value) {
  return HexBytes(std::span<const std::uint8_t>(std::array{static_cast<std::uint8_t>(value)}));
}

// Gives the word used for a uhid report type in event lines; any value other than the three known
// types gives "unknown".
const char* ReportTypeName(std::uint8_t type) {
  switch (type) {
    case UHID_FEATURE_REPORT: return "feature";
    case UHID_OUTPUT_REPORT: return "output";
    case UHID_INPUT_REPORT: return "input";
    default: return "unknown";
  }
}

}  // namespace

// Each interface's uniq comes from the process id and its index, so pid 4242 with index 1 gives
// kestrova-sim-4242-1. It stays fixed across replugs, so LookForNodes finds the same interface
// again. The uhid files are opened later, in Start.
Simulator::Simulator(SimOptions options) : options_(std::move(options)) {
  for (std::size_t i = 0; i < options_.interfaces.size(); ++i) {
    Interface entry;
    entry.spec = options_.interfaces[i];
    entry.uniq = "kestrova-sim-" + std::to_string(::getpid()) + "-" + std::to_string(i);
    interfaces_.push_back(std::move(entry));
  }
}

// Only the signalfd is closed here; each UhidInterface closes its own uhid file in its destructor.
Simulator::~Simulator() {
  if (signalFd_ >= 0) ::close(signalFd_);
}

// The poll set is rebuilt on every pass. Slot 0 is the signalfd, slot 1 is stdin (or -1 once
// commands are closed, which poll skips), and interface i is at slot i + 2; the checks below rely
// on this order.
int Simulator::Run() {
  if (!Start()) return 1;
  while (!quit_) {
    std::vector<pollfd> fds;
    fds.push_back({signalFd_, POLLIN, 0});
    fds.push_back({commandsOpen_ ? STDIN_FILENO : -1, POLLIN, 0});
    for (const Interface& entry : interfaces_) fds.push_back({entry.uhid.fd(), POLLIN, 0});

    // EINTR simply loops again. Any other poll failure ends the run with status 1, but still goes
    // through Stop.
    const int ready = ::poll(fds.data(), fds.size(), PollTimeout(Clock::now()));
    if (ready < 0 && errno != EINTR) {
      PrintProblem(std::string("poll: ") + std::strerror(errno));
      exitCode_ = 1;
      break;
    }
    if (ready > 0) {
      // The kernel's events first, all that are queued: a command such as
      // "dump" then reflects every report written before it was sent.
      for (std::size_t i = 0; i < interfaces_.size(); ++i) {
        if (fds[i + 2].revents & POLLIN) DrainUhidEvents(i);
      }
      if (fds[0].revents & POLLIN) HandleSignal();
      // POLLHUP and POLLERR also lead to HandleCommandInput, whose read then returns 0 or fails,
      // and that ends the run.
      if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) HandleCommandInput();
    }
    // This work runs on every wakeup, including timeouts where ready is 0. All three calls share
    // one now, so they agree on which deadlines have passed.
    const Clock::time_point now = Clock::now();
    LookForNodes(now);
    KeepNodeModes(now);
    RunDueTimers(now);
  }
  Stop();
  return exitCode_;
}

// The signals are blocked before the signalfd is made, so they queue on it rather than take their
// default action, which for these would end the process without Stop.
bool Simulator::Start() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signo : {SIGUSR1, SIGUSR2, SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signo);
  if (::sigprocmask(SIG_BLOCK, &signals, nullptr) != 0 || (signalFd_ = ::signalfd(-1, &signals, SFD_CLOEXEC)) < 0) {
    PrintProblem(std::string("signals: ") + std::strerror(errno));
    return false;
  }
  commandsOpen_ = options_.commands;

  // Every uhid file is opened before any device is created, so a permission problem stops the
  // start before anything appears.
  for (Interface& entry : interfaces_) {
    std::string error;
    if (!entry.uhid.Open(options_.uhidPath, error)) {
      PrintProblem(error + " (the simulator needs read and write access to " + options_.uhidPath + ")");
      return false;
    }
  }
  // Only the first interface is created here; LookForNodes brings in the rest. quit_ is set when a
  // creation fails.
  PlugInAll();
  if (quit_) return false;
  // Timers count from the first creation, not from the nodes appearing: with pressInterval 500 ms,
  // the first press comes 500 ms after this point, not at once.
  const Clock::time_point now = Clock::now();
  if (options_.runTime) runEnd_ = now + *options_.runTime;
  if (options_.pluggedTime) scheduledUnplug_ = now + *options_.pluggedTime;
  if (!options_.pressSwitches.empty()) nextPress_ = now + options_.pressInterval;
  return true;
}

// plugPending is cleared whatever happens, so PlugInNextPending never retries a call that failed
// or had nothing to do. An interface that is already created returns true and sends nothing.
bool Simulator::PlugIn(std::size_t index) {
  Interface& entry = interfaces_[index];
  entry.plugPending = false;
  if (entry.uhid.created()) return true;
  DeviceIdentity identity;
  identity.name = options_.name;
  identity.phys = "kestrova-sim-" + std::to_string(::getpid()) + "/input" + std::to_string(index);
  identity.uniq = entry.uniq;
  identity.vendorId = options_.vendorId;
  identity.productId = options_.productId;
  // The vendor descriptor is the default; any kind other than Keyboard or Mouse keeps it.
  std::span<const std::uint8_t> descriptor = VendorReportDescriptor();
  if (entry.spec.kind == InterfaceKind::Keyboard) descriptor = BootKeyboardReportDescriptor();
  if (entry.spec.kind == InterfaceKind::Mouse) descriptor = ThreeButtonMouseReportDescriptor();
  std::string error;
  if (!entry.uhid.Create(identity, descriptor, error)) {
    // A switch that cannot appear is of no use to whoever started it.
    PrintProblem("interface " + std::to_string(index) + ": " + error);
    exitCode_ = 1;
    quit_ = true;
    return false;
  }
  // awaitingNode holds PlugInNextPending back from the next interface until LookForNodes sees this
  // node or the deadline, 10 s from now, passes.
  entry.awaitingNode = true;
  entry.nodeDeadline = Clock::now() + kNodeWaitLimit;
  PrintEvent("plugged " + std::to_string(index) + " " + KindName(entry.spec.kind));
  return true;
}

// Clearing plugPending first also cancels a queued plug for an interface not yet created. If
// Destroy fails, the interface still counts as created and its flags are left as they are.
void Simulator::Unplug(std::size_t index) {
  Interface& entry = interfaces_[index];
  entry.plugPending = false;
  if (!entry.uhid.created()) return;
  std::string error;
  if (!entry.uhid.Destroy(error)) {
    PrintProblem("interface " + std::to_string(index) + ": " + error);
    return;
  }
  // Clearing awaitingNode lets the staggered plug-in go on. Resetting keepModeUntil stops
  // KeepNodeModes from chmodding a node that is gone.
  entry.awaitingNode = false;
  entry.keepModeUntil.reset();
  PrintEvent("unplugged " + std::to_string(index));
}

// Marks every interface not yet created and starts the first of them; interfaces already created
// are left alone.
void Simulator::PlugInAll() {
  for (Interface& entry : interfaces_) entry.plugPending = !entry.uhid.created();
  PlugInNextPending();
}

void Simulator::PlugInNextPending() {
  // One interface at a time, each once the previous one has its node: the
  // kernel then numbers the nodes in creation order, as a real device's
  // interfaces come up one after the other.
  for (const Interface& entry : interfaces_) {
    if (entry.awaitingNode) return;
  }
  // Each call creates at most one interface, the lowest pending index. With three interfaces, 1
  // waits for 0's node and 2 waits for 1's, driven by LookForNodes calling here on every loop
  // pass.
  for (std::size_t i = 0; i < interfaces_.size(); ++i) {
    if (interfaces_[i].plugPending) {
      PlugIn(i);
      return;
    }
  }
}

void Simulator::UnplugAll() {
  for (std::size_t i = 0; i < interfaces_.size(); ++i) Unplug(i);
}

// An interface still waiting its turn counts as plugged, so SIGUSR1 during a staggered plug-in
// unplugs everything rather than queueing again.
bool Simulator::AnyPlugged() const {
  return std::any_of(interfaces_.begin(), interfaces_.end(),
                     [](const Interface& entry) { return entry.uhid.created() || entry.plugPending; });
}

// Reads one event, then reads more only while a zero-timeout poll reports another queued. The
// blocking ReadEvent therefore never waits, and a read error ends the draining.
void Simulator::DrainUhidEvents(std::size_t index) {
  pollfd pending{interfaces_[index].uhid.fd(), POLLIN, 0};
  while (HandleUhidEvent(index) && ::poll(&pending, 1, 0) > 0 && (pending.revents & POLLIN)) {
  }
}

// Returns false only when the read fails. Event types not listed below are read and dropped.
bool Simulator::HandleUhidEvent(std::size_t index) {
  Interface& entry = interfaces_[index];
  uhid_event event{};
  std::string error;
  if (!entry.uhid.ReadEvent(event, error)) {
    PrintProblem("interface " + std::to_string(index) + ": " + error);
    return false;
  }
  const std::string which = std::to_string(index);
  switch (event.type) {
    case UHID_START: PrintEvent("start " + which); break;
    case UHID_STOP: PrintEvent("stop " + which); break;
    case UHID_OPEN: PrintEvent("open " + which); break;
    case UHID_CLOSE: PrintEvent("close " + which); break;
    case UHID_OUTPUT: HandleOutput(index, event.u.output); break;
    case UHID_GET_REPORT:
      PrintEvent("get-report " + which + " " + ReportTypeName(event.u.get_report.rtype) + " " +
                 Hex2(event.u.get_report.rnum));
      // Every get-report request is refused with an error at once, so the kernel's requester gets
      // an answer without waiting.
      if (!entry.uhid.RefuseGetReport(event.u.get_report.id, error)) PrintProblem(error);
      break;
    case UHID_SET_REPORT: {
      // The size is capped at UHID_DATA_MAX, so the hex dump never reads past the event's data
      // array whatever size the event states.
      const std::size_t size = std::min<std::size_t>(event.u.set_report.size, UHID_DATA_MAX);
      PrintEvent("set-report " + which + " " + ReportTypeName(event.u.set_report.rtype) + " " +
                 HexBytes(std::span<const std::uint8_t>(event.u.set_report.data, size)));
      if (!entry.uhid.RefuseSetReport(event.u.set_report.id, error)) PrintProblem(error);
      break;
    }
    default: break;
  }
  return true;
}

void Simulator::HandleOutput(std::size_t index, const uhid_output_req& output) {
  const Interface& entry = interfaces_[index];
  const std::size_t size = std::min<std::size_t>(output.size, UHID_DATA_MAX);
  const std::span<const std::uint8_t> report(output.data, size);
  PrintEvent("output " + std::to_string(index) + " " + KindName(entry.spec.kind) + " " + ReportTypeName(output.rtype) +
             " " + HexBytes(report));

  // Only the configuration interface takes frames; a keyboard's output
  // report is its LEDs.
  if (entry.spec.kind == InterfaceKind::Vendor && output.rtype == UHID_OUTPUT_REPORT) {
    if (model_.ApplyReport(report)) {
      // Byte 3 is read as an address with four per record: 0x0c gives record 3, and the stored
      // line shows that address, its command and its record bytes.
      const std::size_t record = report[3] / 4u;
      PrintEvent("stored " + Hex2(report[3]) + " " + Hex2(model_.command(record)) + " " +
                 HexBytes(model_.record(record)));
    } else {
      PrintEvent("ignored " + std::to_string(index));
    }
  }

  // Every output report counts, on any interface and of any type, ignored ones included; with
  // unplugAtOutput 3, the third report unplugs all interfaces. Without replugDelay they stay
  // unplugged until a signal or a command.
  ++outputsSeen_;
  if (options_.unplugAtOutput && outputsSeen_ == *options_.unplugAtOutput) {
    UnplugAll();
    if (options_.replugDelay) replugAt_ = Clock::now() + *options_.replugDelay;
  }
}

// Each interface waiting for a node is searched for by its uniq. Once the deadline passes, a
// problem is printed and the wait is dropped, so the next interface is still plugged in.
// PlugInNextPending then runs on every pass.
void Simulator::LookForNodes(Clock::time_point now) {
  for (std::size_t i = 0; i < interfaces_.size(); ++i) {
    Interface& entry = interfaces_[i];
    if (!entry.awaitingNode) continue;
    const std::optional<std::string> node = FindHidrawNode(entry.uniq);
    if (!node) {
      if (now > entry.nodeDeadline) {
        PrintProblem("interface " + std::to_string(i) + ": no hidraw node appeared (is hid-generic loaded?)");
        entry.awaitingNode = false;
      }
      continue;
    }
    entry.awaitingNode = false;
    entry.node = *node;
    if (entry.spec.nodeMode) {
      // Only a successful chmod opens the keep-mode window; a failure is printed and the mode is
      // not kept.
      if (::chmod(node->c_str(), *entry.spec.nodeMode) == 0) {
        entry.keepModeUntil = now + kKeepModeFor;
      } else {
        PrintProblem("chmod " + *node + ": " + std::strerror(errno));
      }
    }
    PrintEvent("node " + std::to_string(i) + " " + KindName(entry.spec.kind) + " " + *node);
  }
  PlugInNextPending();
}

// keepModeUntil is only set when nodeMode has a value, so the dereference below holds. Only the
// permission bits (07777) are compared, so the file type bits never cause a chmod. A failed stat
// skips this pass; a failed chmod or an expired window ends the keeping.
void Simulator::KeepNodeModes(Clock::time_point now) {
  for (Interface& entry : interfaces_) {
    if (!entry.keepModeUntil) continue;
    if (now > *entry.keepModeUntil) {
      entry.keepModeUntil.reset();
      continue;
    }
    struct stat status {};
    const mode_t wanted = *entry.spec.nodeMode;
    if (::stat(entry.node.c_str(), &status) == 0 && (status.st_mode & 07777) != wanted) {
      if (::chmod(entry.node.c_str(), wanted) != 0) entry.keepModeUntil.reset();
    }
  }
}

// A short read leaves the signal unhandled. SIGUSR1 toggles plugging, SIGUSR2 prints the records,
// and SIGINT, SIGTERM and SIGHUP end the loop, which then runs Stop.
void Simulator::HandleSignal() {
  signalfd_siginfo info{};
  if (::read(signalFd_, &info, sizeof(info)) != static_cast<ssize_t>(sizeof(info))) return;
  switch (info.ssi_signo) {
    case SIGUSR1:
      if (AnyPlugged()) {
        UnplugAll();
      } else {
        PlugInAll();
      }
      break;
    case SIGUSR2: PrintRecords(); break;
    default: quit_ = true; break;
  }
}

// A read of 0 is end of file and a negative read is an error; both end the run. Only whole
// newline-terminated lines are run, and the rest waits in commandBuffer_: reading "plug\npre" runs
// plug and keeps "pre".
void Simulator::HandleCommandInput() {
  char buffer[4096];
  const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
  if (got <= 0) {
    // Whoever drove the simulator is gone: do not linger as a stray device.
    commandsOpen_ = false;
    quit_ = true;
    return;
  }
  commandBuffer_.append(buffer, static_cast<std::size_t>(got));
  std::size_t end;
  while ((end = commandBuffer_.find('\n')) != std::string::npos) {
    const std::string line = commandBuffer_.substr(0, end);
    commandBuffer_.erase(0, end + 1);
    RunCommand(line);
  }
}

// Trailing carriage returns and spaces are trimmed, so "dump \r" runs dump; leading spaces are not
// trimmed. A blank line does nothing. "press 2" hands "2" to ParseSwitchNumber.
void Simulator::RunCommand(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  if (line == "plug") {
    PlugInAll();
  } else if (line == "unplug") {
    UnplugAll();
  } else if (line == "dump") {
    PrintRecords();
  } else if (line == "quit") {
    quit_ = true;
  } else if (line.starts_with("press ")) {
    if (const auto number = ParseSwitchNumber(line.substr(6))) {
      Press(*number);
    } else {
      PrintProblem("press takes a switch number, 1 to 4: " + std::string(line));
    }
  } else if (!line.empty()) {
    PrintProblem("unknown command: " + std::string(line));
  }
}

// Plays the reports from ReportsForPress in order, each on the first created interface of its
// kind. The first missing interface or failed send stops the rest of the press.
void Simulator::Press(int switchNumber) {
  PrintEvent("press " + std::to_string(switchNumber));
  for (const PlayedReport& report : ReportsForPress(model_, switchNumber)) {
    const auto entry = std::find_if(interfaces_.begin(), interfaces_.end(), [&](const Interface& candidate) {
      return candidate.spec.kind == report.kind && candidate.uhid.created();
    });
    if (entry == interfaces_.end()) {
      PrintProblem(std::string("no ") + KindName(report.kind) + " interface plugged in to play on");
      return;
    }
    std::string error;
    if (!entry->uhid.SendInput(report.bytes, error)) {
      PrintProblem(error);
      return;
    }
    PrintEvent("input " + std::to_string(entry - interfaces_.begin()) + " " + KindName(report.kind) + " " +
               HexBytes(report.bytes));
  }
}

// Presses cycle through pressSwitches: with switches {1, 3} and pressCount 3, they play 1, 3, 1
// and then stop. A plug cycle counts when the plug-in happens, so with cycles 2 there are two
// unplug and plug rounds, after which the device stays plugged. scheduledUnplug_ is only set when
// pluggedTime has a value, and an unpluggedTime of 0 plugs in again within this same call.
void Simulator::RunDueTimers(Clock::time_point now) {
  if (runEnd_ && now >= *runEnd_) quit_ = true;
  if (nextPress_ && now >= *nextPress_) {
    Press(options_.pressSwitches[pressesDone_ % options_.pressSwitches.size()]);
    ++pressesDone_;
    if (options_.pressCount && pressesDone_ >= *options_.pressCount) {
      nextPress_.reset();
    } else {
      // From the schedule, not from now: a late press does not shift the rest.
      nextPress_ = *nextPress_ + options_.pressInterval;
    }
  }
  if (replugAt_ && now >= *replugAt_) {
    replugAt_.reset();
    PlugInAll();
  }
  if (scheduledUnplug_ && now >= *scheduledUnplug_) {
    scheduledUnplug_.reset();
    UnplugAll();
    scheduledPlug_ = now + options_.unpluggedTime;
  }
  if (scheduledPlug_ && now >= *scheduledPlug_) {
    scheduledPlug_.reset();
    PlugInAll();
    ++cyclesDone_;
    if (!options_.cycles || cyclesDone_ < *options_.cycles) scheduledUnplug_ = now + *options_.pluggedTime;
  }
}

// Takes the earliest pending timer, rounded up so poll never wakes before it is due: 1.2 ms away
// gives 2, and a timer already past gives 0. The wait is clamped to 60 s. Waiting for nodes caps
// it at 2 ms and keeping modes at 50 ms; with none of these it is -1, and poll blocks.
int Simulator::PollTimeout(Clock::time_point now) const {
  std::optional<Clock::time_point> next;
  for (const auto& when : {runEnd_, replugAt_, scheduledUnplug_, scheduledPlug_, nextPress_}) {
    if (when && (!next || *when < *next)) next = when;
  }
  int timeout = -1;
  if (next) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
    timeout = static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
  }
  const bool awaitingNode =
      std::any_of(interfaces_.begin(), interfaces_.end(), [](const Interface& entry) { return entry.awaitingNode; });
  if (awaitingNode && (timeout < 0 || timeout > kNodePollMs)) timeout = kNodePollMs;
  const bool keepingModes = std::any_of(interfaces_.begin(), interfaces_.end(),
                                        [](const Interface& entry) { return entry.keepModeUntil.has_value(); });
  if (keepingModes && (timeout < 0 || timeout > kModePollMs)) timeout = kModePollMs;
  return timeout;
}

// Each record is shown with its address i * 4, so record 5 shows address 14 in hex. The closing
// "records end" line marks the dump as complete.
void Simulator::PrintRecords() const {
  for (std::size_t i = 0; i < device::SwitchModel::kRecordCount; ++i) {
    PrintEvent("record " + Hex2(static_cast<unsigned>(i * 4)) + " " + Hex2(model_.command(i)) + " " +
               HexBytes(model_.record(i)));
  }
  PrintEvent("records end");
}

// The records are printed before the unplug, so the final state is on record even if destroying a
// device fails.
void Simulator::Stop() {
  PrintRecords();
  UnplugAll();
  PrintEvent("bye");
}

}  // namespace kestrova::sim
