#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs, cross-built and tested under wine:
#  1. the cross build with the window (preset windows-gui, build-mingw-gui/,
#     scripts/lib/windows-build.bash) against the static Qt for mingw-w64:
#     core, Windows HID backend, window, kestrova.exe and kestrova-cli.exe
#     (static programs, no DLL beside them) and the unit, widget and CLI
#     tests;
#  2. what the programs carry: only system DLLs among their imports, and
#     the version resource and icon read back from the files;
#  3. the tests under wine, headless, in a fresh prefix: once with wine's HID
#     bus kept out (nothing to find), then all of them with wine's own
#     virtual HID keyboard and mouse present, side by side under one wine
#     server that lives through the whole run. The widget tests draw on
#     Qt's offscreen platform.
source "$(dirname "$0")/../lib/stage.sh"
source scripts/lib/windows-build.bash
source scripts/lib/wine.bash
kestrova_windows_build
build=$windows_build

# Only DLLs that every Windows has: no Qt, no compiler runtime.
for program in kestrova.exe kestrova-cli.exe; do
  imports=$(x86_64-w64-mingw32-objdump -p "$build/$program" | sed -n 's/^\tDLL Name: //p')
  echo "$program imports: $(echo "$imports" | tr '\n' ' ')"
  if echo "$imports" | grep -iE '^(qt6|libstdc|libgcc|libwinpthread)'; then
    echo "FAIL: $program needs a DLL beside it" >&2
    exit 1
  fi
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
scripts/check-windows-resources --version "$version" --icon data/icons/kestrova.ico \
  "$build/kestrova.exe" "$build/kestrova-cli.exe"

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

# One persistent server for all the tests run side by side: left to
# themselves, each would start one or find one shutting down, and a test
# lost its server in the middle ("recvmsg: Connection reset by peer").
wineserver -p
# The first program under that server brings up wine's own services, which
# then live as long as the server and keep whatever output they were given:
# started here, away from the pipes through which ctest reads each test's
# output, or ctest would wait on those pipes until its time-out.
wine wineboot </dev/null >/dev/null 2>&1
wine_cleanup_steps=("wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true" "${wine_cleanup_steps[@]}")
KESTROVA_EXPECT_HID=1 ctest --preset windows-gui -j"$(nproc)"
echo "wine test run: $((SECONDS - start)) s"
