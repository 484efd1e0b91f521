#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Accessibility, black-box: the window program, over the simulated foot
# switch, read through the desktop's accessibility bus (AT-SPI) in Chinese
# and in English. Prints the controls found with their roles, names and
# states, left Ctrl's checked state before and after a press, the
# announcements of the connection state and of a log line, and the Tab
# order.
source "$(dirname "$0")/../lib/stage.sh"
kestrova_need_packages accessibility
kestrova_dev_build
cmake --build "$normal_build" --target window_over_simulated_switch
# Debian's Python, where the distribution's gi and Atspi modules load.
tests/accessibility/with-accessibility-bus /usr/bin/python3 tests/accessibility/check_window_over_atspi.py \
  "$normal_build/tests/app/ui/window_over_simulated_switch" zh en
