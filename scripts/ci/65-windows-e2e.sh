#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's kestrova.exe and kestrova-cli.exe under wine in the
# qemu guest, against kestrova-sim through wine's HID bus and the real
# kernel's hidraw. Builds what it runs: the Windows programs and HID probe
# (the cross build with the window, scripts/lib/windows-build.bash), and in
# the normal build only kestrova-sim and the Linux driver of the test. In CI
# a missing qemu or kernel is a failure.
source "$(dirname "$0")/../lib/stage.sh"
source scripts/lib/windows-build.bash
export CI=${CI:-true}
kestrova_windows_build
kestrova_need_packages base unit bench-build e2e

start=$SECONDS
cmake --preset dev -DKESTROVA_WIN_EXE="$windows_build/kestrova.exe" -DKESTROVA_WIN_CLI="$windows_build/kestrova-cli.exe" \
  -DKESTROVA_WIN_HID_PROBE="$windows_build/tests/e2e/wine/kestrova_hid_list_probe.exe" >/dev/null
cmake --build --preset dev -j"$(nproc)" --target kestrova-sim kestrova_e2e_wine_window
echo "windows e2e build: $((SECONDS - start)) s"
# The guest's output: the reports at the device, kestrova-cli.exe's output
# and each phase's time.
ctest --preset wine-guest
shopt -s nullglob
for picture in build*/tests/e2e/wine/guest/results/*.png; do
  echo "picture of kestrova.exe in the guest: $picture"
done
