// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/report_press_source.h"

#include <algorithm>

namespace kestrova::hid {

PressSourceStart ReportPressSource::Start(DeviceIds ids, const std::optional<std::string>& path) {
  std::vector<InputInterface> interfaces = port_.ListInputInterfaces(ids);
  // With a path, only the interface at exactly that path stays; without one, every interface the
  // port lists for ids is kept.
  if (path) std::erase_if(interfaces, [&](const InputInterface& entry) { return entry.path != *path; });
  const PlayedPresses::OpenResult opened = presses_.OpenNew(interfaces);
  // One opened interface is enough to start reading even if others were refused; AccessDenied is
  // reported only when none opened and some were refused.
  if (opened.opened > 0) return {PressSourceStart::Status::Reading, {}};
  if (opened.accessDenied > 0) return {PressSourceStart::Status::AccessDenied, {}};
  return {PressSourceStart::Status::NotFound, {}};
}

WaitOutcome ReportPressSource::Wait(std::chrono::milliseconds timeout) {
  // exchange clears the flag as it reads it, so one Interrupt ends exactly one wait.
  if (interrupted_.exchange(false)) return WaitOutcome::Interrupted;
  const std::vector<InputReader*> readers = presses_.openReaders();
  return port_.Wait(readers, timeout);
}

}  // namespace kestrova::hid
