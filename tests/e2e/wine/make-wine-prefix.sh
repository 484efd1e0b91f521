#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prepares the wine prefix the guest runs kestrova.exe in: booted once here
# (much faster than in the emulated guest), with wine's HID bus on its udev
# and hidraw backend, so a uhid device reaches Windows programs. Does nothing
# when PREFIX is ready already.
#
#   make-wine-prefix.sh PREFIX
set -euo pipefail
prefix=$1
ready=$prefix/.kestrova-ready
[ -e "$ready" ] && { echo "wine prefix: ready in $prefix"; exit 0; }

command -v wine >/dev/null || { echo "wine not found (install the packages of scripts/packages/windows.txt)" >&2; exit 1; }
start=$SECONDS
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX
WINEPREFIX=$(cd "$prefix" && pwd)
export WINEDEBUG=-all
# No .NET or browser engine to install, and no display to show anything on.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineboot -i
# The bus would otherwise take its devices from SDL, which sees no uhid switch.
wine reg add 'HKLM\System\CurrentControlSet\Services\winebus' /v 'Enable SDL' /t REG_DWORD /d 0 /f
wineserver -w
touch "$ready"
echo "wine prefix: made in $((SECONDS - start)) s in $prefix"
