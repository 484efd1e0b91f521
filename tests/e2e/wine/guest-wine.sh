#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs inside the guest, chrooted into the host's root file system: a desktop
# for wine (udevd, Xvfb), a writable copy of the wine prefix prepared on the
# host, then the HID probe, the window tests and the kestrova-cli.exe
# tests, each phase timed.
#
#   guest-wine.sh SIM PREFIX PROBE [DRIVER EXE CLI [--gtest_filter=...]]
sim=$1
prefix=$2
probe=$3
driver=${4:-}
exe=${5:-}
cli=${6:-}
# KESTROVA_E2E_FILTER of run-e2e.sh, for the driver.
filter=${7:-}

uptime() { cut -d' ' -f1 /proc/uptime; }
phaseStart=$(uptime)
phase() {
  now=$(uptime)
  echo "timing: $1 took $(awk -v a="$phaseStart" -v b="$now" 'BEGIN { printf "%.1f", b - a }') s (guest up $now s)"
  phaseStart=$now
}

export HOME=/tmp
export LANG=C.UTF-8
export WINEDEBUG=-all
# No .NET or browser engine to install.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=/tmp/wine
export DISPLAY=:7

# The prefix on the host stays read-only; wine writes into a tmpfs above it.
mkdir -p "$WINEPREFIX" /tmp/wine-upper /tmp/wine-work
mount -t overlay overlay -o "lowerdir=$prefix,upperdir=/tmp/wine-upper,workdir=/tmp/wine-work" "$WINEPREFIX" || {
  echo "guest-wine: cannot lay a writable copy over the prefix"
  exit 1
}
# Wine's HID bus learns of a plugged or removed device from udev, as on a desktop.
/lib/systemd/systemd-udevd --daemon || { echo "guest-wine: udevd did not start"; exit 1; }
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || { echo "guest-wine: Xvfb did not come up"; cat /tmp/xvfb.log; exit 1; }
  sleep 0.2
done
phase "desktop (overlay, udevd, Xvfb)"

# One wine server for the whole run, so its device manager and HID bus stay up
# between the programs.
wineserver -p
"$sim" --interface vendor:0666 --run-time 600 >/tmp/sim-probe.log 2>&1 &
simPid=$!
tries=0
until grep -q '^node 0 ' /tmp/sim-probe.log; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || { echo "guest-wine: kestrova-sim announced no node"; cat /tmp/sim-probe.log; exit 1; }
  sleep 0.2
done
echo "guest-wine: === HID probe under wine ==="
# Through a file: on the serial console wine would draw it character by character.
wine "$probe" --write "aa 01 00 00 3C 00 00" >/tmp/probe.log 2>&1
probeStatus=$?
cat /tmp/probe.log
kill -INT "$simPid"
wait "$simPid"
grep -v '^record ' /tmp/sim-probe.log
phase "wine start and HID probe"
probeReport=$(grep -c '^output 0 vendor output 00 AA 01 00 00 3C 00 00 00$' /tmp/sim-probe.log)
if [ "$probeStatus" -ne 0 ] || [ "$probeReport" -ne 1 ]; then
  echo "guest-wine: the probe's report did not reach kestrova-sim through wine's HID bus"
  exit 1
fi

[ -n "$driver" ] || exit 0
echo "guest-wine: === ${driver##*/} ==="
# Pictures of the window go to the host, when it shared a folder for them.
results=""
[ ! -d /run/kestrova-results ] || results=/run/kestrova-results
# A report written under wine crosses several wine processes, all on an
# emulated processor beside other work: in one run of five a write of the
# command line did not go out within a switch's quarter of a second, and the
# command stopped there. The programs under test get the longer bound a user
# may set for a slow link.
KESTROVA_SIM="$sim" KESTROVA_WIN_EXE="$exe" KESTROVA_WIN_CLI="$cli" KESTROVA_E2E_RESULTS="$results" \
  KESTROVA_E2E_REQUIRED=1 KESTROVA_WRITE_BOUND_MS=5000 QT_QPA_PLATFORM=xcb "$driver" --gtest_color=no ${filter:+"$filter"}
status=$?
phase "window and kestrova-cli.exe tests"
wineserver -k
exit "$status"
