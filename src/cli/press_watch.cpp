// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/press_watch.h"

#include <algorithm>
#include <cmath>

#include "cli/access_denied_message.h"
#include "hid/wanted_id.h"

namespace kestrova::cli {

// Hands the interrupt hook an empty callback before the members are destroyed, so Ctrl+C stops
// reaching source_ before it is freed. A watch that never caught interrupts calls nothing.
PressWatch::~PressWatch() {
  if (catchInterrupts_) catchInterrupts_({});
}

// The IDs are dereferenced unchecked, so the device choice must already hold vendor and product
// texts that ParseWantedId accepts.
ExitStatus PressWatch::Open(const DeviceChoice& device, std::ostream& err) {
  const hid::DeviceIds ids{*hid::ParseWantedId(device.vendorText), *hid::ParseWantedId(device.productText)};
  const hid::PressSourceStart started = source_->Start(ids, device.path);
  switch (started.status) {
    case hid::PressSourceStart::Status::Reading: return ExitStatus::Done;
    case hid::PressSourceStart::Status::AccessDenied:
      err << AccessDeniedMessage(device);
      return ExitStatus::AccessDenied;
    case hid::PressSourceStart::Status::Refused:
      err << "kestrova-cli: cannot read what the foot switch " << device.vendorText << ":" << device.productText
          << " plays: " << started.problem << "\n";
      return ExitStatus::DeviceNotFound;
    // NotFound leaves the switch and falls to the message below, ending as DeviceNotFound just
    // like Refused.
    case hid::PressSourceStart::Status::NotFound: break;
  }
  err << "kestrova-cli: no keyboard or mouse interface of the foot switch " << device.vendorText << ":"
      << device.productText << (device.path ? " at " + *device.path : std::string()) << " found\n";
  return ExitStatus::DeviceNotFound;
}

// An empty hook leaves catchInterrupts_ empty, so the destructor skips its call too. The callback
// holds a raw source pointer, valid while this watch owns source_.
void PressWatch::CatchInterrupts(const std::function<void(std::function<void()>)>& catchInterrupts) {
  if (!catchInterrupts) return;
  catchInterrupts_ = catchInterrupts;
  catchInterrupts_([source = source_.get()] { source->Interrupt(); });
}

// Serves queued events before touching the source, and waits only once none is left. Report
// problems are written to err and skipped, so the loop runs until a Press or an End.
std::variant<hid::PlayedEvent, PressWatch::End> PressWatch::Next(
    std::optional<std::chrono::steady_clock::time_point> deadline, std::ostream& err) {
  for (;;) {
    while (!ready_.empty()) {
      hid::PlayedEvent event = std::move(ready_.front());
      ready_.pop_front();
      switch (event.kind) {
        case hid::PlayedEvent::Kind::Press: return event;
        case hid::PlayedEvent::Kind::BadReport:
          err << "kestrova-cli: " << event.path << ": " << event.problem << "; report passed over\n";
          break;
        case hid::PlayedEvent::Kind::CutShort:
          err << "kestrova-cli: " << event.path << " went away in the middle of a press; that press is lost\n";
          break;
        case hid::PlayedEvent::Kind::Gone: err << "kestrova-cli: " << event.path << " is gone\n"; break;
      }
    }
    // Checked only after the queue is drained, so a press read before the unplug is still returned
    // first.
    if (!source_->reading()) return End::Unplugged;
    // -1 ms means wait with no limit; it is used when there is no deadline.
    std::chrono::milliseconds timeout{-1};
    if (deadline) {
      // Rounded up, so 0.4 ms left waits 1 ms rather than ending at once. A deadline already past
      // gives 0 or less and ends as TimedOut.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return End::TimedOut;
      timeout = left;
    }
    switch (source_->Wait(timeout)) {
      case hid::WaitOutcome::Interrupted: return End::Interrupted;
      // With no deadline, a timeout from the source does not end the watch; the loop just waits
      // again.
      case hid::WaitOutcome::TimedOut:
        if (deadline) return End::TimedOut;
        break;
      case hid::WaitOutcome::Ready: break;
    }
    // Whatever the source collected is queued here and served on the next pass.
    for (hid::PlayedEvent& event : source_->TakeEvents()) ready_.push_back(std::move(event));
  }
}

// Seconds are clamped to 0..1e9 before rounding, so a negative timeout means a deadline of now and
// a huge one cannot overflow. For example, 2.5 s gives now + 2500 ms.
std::optional<std::chrono::steady_clock::time_point> DeadlineAfter(std::optional<double> seconds) {
  if (!seconds) return std::nullopt;
  return std::chrono::steady_clock::now() +
         std::chrono::milliseconds(std::llround(std::clamp(*seconds, 0.0, 1e9) * 1000));
}

std::variant<std::unique_ptr<PressWatch>, ExitStatus> StartPressWatch(const DeviceChoice& device,
                                                                      const CliEnvironment& env) {
  // A missing factory and a factory that returns null both count as a build without press reading.
  std::unique_ptr<hid::PressSource> source = env.pressSource ? env.pressSource() : nullptr;
  if (source == nullptr) {
    env.err << "kestrova-cli: this build cannot read what the switch plays\n";
    return ExitStatus::DeviceNotFound;
  }
  auto watch = std::make_unique<PressWatch>(std::move(source));
  const ExitStatus opened = watch->Open(device, env.err);
  if (opened != ExitStatus::Done) return opened;
  // Interrupts are caught only after the device opened, so a failed open leaves Ctrl+C as it was.
  watch->CatchInterrupts(env.catchInterrupts);
  return watch;
}

}  // namespace kestrova::cli
