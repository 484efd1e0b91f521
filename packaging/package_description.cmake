# SPDX-License-Identifier: GPL-3.0-or-later
# What every package says about the program.
set(CPACK_PACKAGE_NAME "kestrova")
set(CPACK_PACKAGE_VENDOR "The Kestrova developers")
set(CPACK_PACKAGE_CONTACT "The Kestrova developers <kestrova@example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.com/kestrova")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set up the keys of a USB foot switch")
# Wrapped by hand: the Debian description has lines of at most 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kestrova stores keyboard shortcuts and mouse clicks in the four switches of"
  "a USB HID foot switch. It finds the device by its vendor and product ID and"
  "follows plugging and unplugging.")
