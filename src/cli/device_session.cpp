#include "cli/device_session.h"

#include "cli/one_path_port.h"
#include "hid/report_encoding.h"

namespace kestrova::cli {

DeviceSession::DeviceSession(hid::HidPort& port, const DeviceChoice& choice)
    : onePath_(choice.path ? std::make_unique<OnePathPort>(port, *choice.path) : nullptr),
      port_(onePath_ ? onePath_.get() : &port),
      link_(*port_, nullptr) {
  link_.SetWantedIds(choice.vendorText, choice.productText);
}

ExitStatus DeviceSession::Open() {
  if (link_.FindTheHid()) return ExitStatus::Done;
  return link_.accessDeniedThisRun() ? ExitStatus::AccessDenied : ExitStatus::DeviceNotFound;
}

bool DeviceSession::Write(std::string_view frameText) {
  if (!link_.deviceConnected() || !link_.hidHandleOpen()) return false;
  const std::vector<std::uint8_t> report = hid::EncodeReport(frameText, link_.outputReportLength());
  return !report.empty() && port_->Write(link_.hidHandle(), report);
}

}  // namespace kestrova::cli
