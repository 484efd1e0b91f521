#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, cross-built and tested under wine:
#  1. a static Qt for mingw-w64 (scripts/build-qt-windows: built once, then
#     found in its cache; scripts/test starts it in the background and this
#     stage waits for it);
#  2. the cross build of everything in build-mingw/ (preset windows, with the
#     window): core, Windows HID backend, window, kestrova.exe (one static
#     program, no DLL beside it) and the unit and widget tests;
#  3. the tests under wine, headless, in a fresh prefix: once with wine's HID
#     bus kept out (nothing to find), then all of them with wine's own
#     virtual HID keyboard and mouse present. The widget tests draw on Qt's
#     offscreen platform.
source "$(dirname "$0")/../lib/stage.sh"
kestrova_need_packages qt-windows windows
source scripts/lib/wine.bash
build="build-mingw"

start=$SECONDS
# Its log goes by on stderr, through the descriptor itself: opening
# /dev/stderr anew would truncate a log file the run is redirected to. Its
# last line is the prefix.
qt_prefix=$(scripts/build-qt-windows | tee >(cat >&2) | tail -n 1)
echo "Qt for Windows: $((SECONDS - start)) s"

start=$SECONDS
cmake --preset windows -DKESTROVA_BUILD_GUI=ON -DCMAKE_PREFIX_PATH="$qt_prefix" >/dev/null
cmake --build --preset windows -j"$(nproc)"
echo "mingw build: $((SECONDS - start)) s"

# Only DLLs that every Windows has: no Qt, no compiler runtime.
imports=$(x86_64-w64-mingw32-objdump -p "$build/kestrova.exe" | sed -n 's/^\tDLL Name: //p')
echo "kestrova.exe imports: $(echo "$imports" | tr '\n' ' ')"
if echo "$imports" | grep -iE '^(qt6|libstdc|libgcc|libwinpthread)'; then
  echo "FAIL: kestrova.exe needs a DLL beside it" >&2
  exit 1
fi

unset DISPLAY WAYLAND_DISPLAY
start=$SECONDS
fresh_wine_prefix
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
