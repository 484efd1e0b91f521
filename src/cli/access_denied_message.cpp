// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/access_denied_message.h"

namespace kestrova::cli {

// The text is chosen when compiling: on Windows only the refusal is reported, elsewhere a udev
// rule is spelled out.
std::string AccessDeniedMessage(const DeviceChoice& device) {
#ifdef _WIN32
  // No udev there: the system's own refusal is all there is to tell.
  return "kestrova-cli: the foot switch " + device.vendorText + ":" + device.productText +
         " is there, but Windows refused this user access to it (access denied).\n";
#else
  // The IDs go into the rule exactly as the user typed them, so with the defaults the rule reads
  // ATTRS{idVendor}=="2704", ATTRS{idProduct}=="2018". The text ends in a newline and is written
  // to the error stream as it stands.
  return "kestrova-cli: the foot switch " + device.vendorText + ":" + device.productText +
         " is there, but this user may not open it.\n"
         "Fix: install the udev rule 70-kestrova.rules (the package puts it in /usr/lib/udev/rules.d), which holds\n"
         "  SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"" +
         device.vendorText + "\", ATTRS{idProduct}==\"" + device.productText +
         "\", TAG+=\"uaccess\"\n"
         "then run 'sudo udevadm control --reload' and replug the switch.\n";
#endif
}

}  // namespace kestrova::cli
