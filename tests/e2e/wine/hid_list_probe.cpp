// SPDX-License-Identifier: GPL-3.0-or-later
// Lists the HID interfaces the system shows through the program's own HID
// port, one line each, and with --write FRAME writes that frame text to the
// first interface with the switch's IDs that opens for reading and writing.
// Run under wine in the end-to-end guest, it tells whether wine's HID bus
// reaches the simulated switch before the window is started.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "hid/hid_port.h"
#include "hid/platform_port.h"
#include "hid/report_encoding.h"
#include "settings/typed_frame.h"

namespace {

constexpr kestrova::hid::DeviceIds kSwitch{0x2704, 0x2018};

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char pair[4];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", byte);
    text += pair;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const char* frame = nullptr;
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    frame = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: hid_list_probe [--write FRAME]\n");
    return 2;
  }
  const std::unique_ptr<kestrova::hid::HidPort> port = kestrova::hid::MakePlatformPort();
  bool wrote = false;
  int index = 0;
  for (const kestrova::hid::HidInterface& hidInterface : port->EnumerateInterfaces()) {
    kestrova::hid::DeviceHandle handle = port->Open(hidInterface.path, kestrova::hid::OpenMode::ReadWrite);
    // Zero IDs and length for an interface that does not open, as discovery reads it.
    const kestrova::hid::DeviceIds ids =
        handle.valid() ? port->ReadAttributes(handle).value_or(kestrova::hid::DeviceIds{}) : kestrova::hid::DeviceIds{};
    const std::uint16_t length = handle.valid() ? port->ReadOutputReportLength(handle).value_or(0) : 0;
    std::printf("interface %d %s ids %04X:%04X%s opens %s output length %u\n", index++, hidInterface.path.c_str(),
                ids.vendor, ids.product, hidInterface.keyboardOrMouseOnly ? " keyboard-or-mouse" : "",
                handle.valid() ? "yes" : "no", length);
    if (frame != nullptr && !wrote && ids == kSwitch && length > 0 && !hidInterface.keyboardOrMouseOnly) {
      const std::vector<std::uint8_t> report =
          kestrova::hid::OutputReport(kestrova::settings::TypedFrameBytes(frame, length - 1u), length);
      wrote = port->Write(handle, report);
      std::printf("write %s %s\n", HexBytes(report).c_str(), wrote ? "ok" : "failed");
    }
  }
  std::fflush(stdout);
  return frame != nullptr && !wrote ? 1 : 0;
}
