#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of Windows builds of the window under wine, side by side:
# from starting the process to its window captioned Kestrova being shown on
# a virtual display. The programs take turns, after one unmeasured start
# each, in one wine prefix whose server stays up, so all see the same wine
# and the same load.
#
#   bench/startup/windows-startup.sh [--runs N] NAME=EXE...
#
# Prints one line per program:
#   BENCH startup-wine NAME median_ms=... min_ms=... max_ms=... runs=N
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/wine.bash

runs=10
if [ "${1:-}" = --runs ]; then
  runs=$2
  shift 2
fi
(($#)) || { echo "usage: bench/startup/windows-startup.sh [--runs N] NAME=EXE..." >&2; exit 2; }

virtual_display
fresh_wine_prefix

# Milliseconds from the start of "$1" to its window being shown; the
# program is ended again before this returns.
time_to_window() {
  local exe=$1 start end window=""
  start=$EPOCHREALTIME
  wine "$exe" &
  local program=$!
  for _ in $(seq 6000); do
    window=$(xdotool search --onlyvisible --name '^Kestrova$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.01
  done
  end=$EPOCHREALTIME
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name '^Kestrova$' >/dev/null 2>&1 || break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "no window from $exe" >&2; return 1; }
  echo $((${end//[.,]/} / 1000 - ${start//[.,]/} / 1000))
}

declare -A samples
for entry in "$@"; do
  time_to_window "${entry#*=}" >/dev/null
done
for _ in $(seq "$runs"); do
  for entry in "$@"; do
    samples[${entry%%=*}]+="$(time_to_window "${entry#*=}") "
  done
done
for entry in "$@"; do
  name=${entry%%=*}
  # shellcheck disable=SC2086
  printf '%s\n' ${samples[$name]} | sort -n | awk -v name="$name" '
    { v[NR] = $1 }
    END {
      median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "BENCH startup-wine %s median_ms=%d min_ms=%d max_ms=%d runs=%d\n", name, median, v[1], v[NR], NR
    }'
done
