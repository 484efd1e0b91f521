// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/device_session.h"

#include "cli/one_path_port.h"

namespace kestrova::cli {

// With a chosen path, a OnePathPort wraps the real port and replaces it for link_ and writer_;
// onePath_ is declared first, so it exists before port_ reads it.
DeviceSession::DeviceSession(hid::HidPort& port, const DeviceChoice& choice)
    : onePath_(choice.path ? std::make_unique<OnePathPort>(port, *choice.path) : nullptr),
      port_(onePath_ ? onePath_.get() : &port),
      link_(*port_, nullptr),
      writer_(link_) {
  link_.SetWantedIds(choice.vendorText, choice.productText);
}

// A failed search is split by whether access was denied during this run.
ExitStatus DeviceSession::Open() {
  if (link_.FindDevice()) return ExitStatus::Done;
  return link_.accessDeniedThisRun() ? ExitStatus::AccessDenied : ExitStatus::DeviceNotFound;
}

}  // namespace kestrova::cli
