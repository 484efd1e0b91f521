#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kestrova.exe under wine against kestrova-sim in the qemu guest: prepares the
# wine prefix here, then boots the guest with the wine payload.
#
#   run-wine-e2e.sh --work-dir DIR --sim PATH --probe PROBE.exe [--driver PATH --exe KESTROVA.exe --cli KESTROVA-CLI.exe]
#
# Exit status as run-e2e.sh's (77: skipped for want of qemu or a kernel).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
workDir=""
sim=""
probe=""
driver=""
exe=""
cli=""
filter=""
while (($#)); do
  case $1 in
    --work-dir) workDir=$2; shift 2 ;;
    --sim) sim=$2; shift 2 ;;
    --probe) probe=$2; shift 2 ;;
    --driver) driver=$2; shift 2 ;;
    --exe) exe=$2; shift 2 ;;
    --cli) cli=$2; shift 2 ;;
    --gtest-filter) filter=$2; shift 2 ;;
    *) echo "run-wine-e2e: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$workDir" ] && [ -n "$sim" ] && [ -n "$probe" ] || {
  echo "usage: run-wine-e2e.sh --work-dir DIR --sim PATH --probe PROBE.exe [--driver PATH --exe KESTROVA.exe --cli KESTROVA-CLI.exe [--gtest-filter F]]" >&2
  exit 2
}

mkdir -p "$workDir"
# No picture of an earlier run left to be taken for this one's.
rm -rf "$workDir/results"
start=$SECONDS
"$here/make-wine-prefix.sh" "$workDir/prefix"
echo "timing: wine prefix took $((SECONDS - start)) s"

# Wine, Xvfb and the window need more room and time than the plain tests.
export KESTROVA_E2E_MEMORY=${KESTROVA_E2E_MEMORY:-2048}
export KESTROVA_E2E_TIMEOUT=${KESTROVA_E2E_TIMEOUT:-900}
# Emulated SMAP breaks the iretq by which wine returns to user code: the guest
# kernel oopses in wine's processes.
export KESTROVA_E2E_CPU=${KESTROVA_E2E_CPU:-max,-smap}
programs=("$workDir/prefix" "$probe")
[ -z "$driver" ] || programs+=("$driver" "$exe" "$cli")
# run-e2e.sh hands it to the guest as the driver's --gtest_filter.
[ -z "$filter" ] || export KESTROVA_E2E_FILTER=$filter
exec "$here/../run-e2e.sh" --payload "$here/guest-wine.sh" --results "$workDir/results" --work-dir "$workDir" \
  --sim "$sim" "${programs[@]}"
