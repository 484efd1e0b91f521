#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kestrova.exe of the Windows build (scripts/ci/60-windows.sh) under wine in
# the qemu guest, against kestrova-sim through wine's HID bus and the real
# kernel's hidraw. In CI a missing qemu or kernel is a failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
export CI=${CI:-true}
exe=$PWD/build-mingw/kestrova.exe
probe=$PWD/build-mingw/tests/e2e/wine/kestrova_hid_list_probe.exe
for file in "$exe" "$probe"; do
  [ -f "$file" ] || { echo "windows e2e: $file is missing (run scripts/ci/60-windows.sh first)" >&2; exit 1; }
done

start=$SECONDS
cmake --preset dev -DKESTROVA_WIN_EXE="$exe" -DKESTROVA_WIN_HID_PROBE="$probe" >/dev/null
cmake --build build-dev -j"$(nproc)" --target kestrova-sim kestrova_e2e_wine_window
echo "windows e2e build: $((SECONDS - start)) s"
# -V: the guest's output, with the reports at the device and each phase's time.
ctest --test-dir build-dev -V --no-tests=error -L wine-guest
for picture in build-dev/tests/e2e/wine/guest/results/*.png; do
  [ ! -f "$picture" ] || echo "picture of kestrova.exe in the guest: $picture"
done
