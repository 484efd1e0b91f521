// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a key frame and turning a frame into an output report: the work
// of one command apart from the device write and the pauses.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "hid/device_link.h"
#include "hid/foot_switch_ids.h"
#include "hid/report_encoding.h"
#include "keys/key_frame.h"
#include "lean_hid_port.h"

namespace kestrova::bench {
namespace {

constexpr std::array<std::uint8_t, 7> kKeyFrame = {0xAA, 0x01, 0x04, 0x01, 0x3A, 0x00, 0x00};

void OutputReport_KeyFrame(benchmark::State& state) {
  const auto length = static_cast<std::uint16_t>(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
    auto report = hid::OutputReport(kKeyFrame, length);
    benchmark::DoNotOptimize(report.data());
  }
}
// 9: the foot switch's report; 65: a device with a 64-byte report.
BENCHMARK(OutputReport_KeyFrame)->Arg(9)->Arg(65);

void KeyFrame_KeyClick(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    auto frame = keys::KeyFrame(2.0, 0x01, 0x3A);
    benchmark::DoNotOptimize(frame);
  }
}
BENCHMARK(KeyFrame_KeyClick);

// WriteReport on a connected device: the report plus one call into the port.
void WriteReport_Connected(benchmark::State& state) {
  LeanHidPort port;
  LeanHidPort::Scripted footSwitch;
  footSwitch.listed.path = "/dev/hidraw0";
  footSwitch.listed.idsWithoutOpening = hid::kFootSwitchIds;
  footSwitch.ids = hid::kFootSwitchIds;
  port.Plug(footSwitch);
  hid::DeviceLink link(port, nullptr);
  link.SetWantedIds(hid::kFootSwitchVendorText, hid::kFootSwitchProductText);
  if (!link.FindDevice()) {
    state.SkipWithError("the foot switch was not found");
    return;
  }
  for ([[maybe_unused]] auto _ : state) link.WriteReport(kKeyFrame);
}
BENCHMARK(WriteReport_Connected);

}  // namespace
}  // namespace kestrova::bench
