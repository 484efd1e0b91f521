#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the core library, the Windows HID backend and the core unit
# tests with mingw-w64, then runs them under wine, headless, in a fresh
# prefix: once with wine's HID bus kept out (nothing to find), then all
# tests with wine's own virtual HID devices present.
source "$(dirname "$0")/../lib/stage.sh"
kestrova_need_packages windows
build=build-mingw

start=$SECONDS
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"
echo "mingw build: $((SECONDS - start)) s"

export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/kestrova-wine.XXXXXX)
export WINEDEBUG=-all
# No .NET or browser engine to install, and no display to show anything on.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

start=$SECONDS
wineboot -i
wineserver -w
echo "wine prefix: $((SECONDS - start)) s"

start=$SECONDS
# The device manager lives as long as the wine server: a server of its own
# for the run without the HID bus, so the full run below gets it back.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winebus.sys=d" KESTROVA_EXPECT_NO_HID=1 \
  wine "$build/tests/hid/win/win_hid_port_test.exe" \
  --gtest_filter='WinHidPortEnumeration.EndsCleanly*'
wineserver -k
wineserver -w

KESTROVA_EXPECT_HID=1 ctest --preset windows -j"$(nproc)"
echo "wine test run: $((SECONDS - start)) s"
