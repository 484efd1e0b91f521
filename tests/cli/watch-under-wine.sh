#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kestrova-cli.exe watch and verify under wine, where no foot switch is
# plugged in: each ends at once with status 3 and says that no keyboard or
# mouse interface of the switch was found, whatever --timeout allows.
# Then, wanting the IDs of wine's own virtual keyboard (845E:0002), which
# wine lists for Raw Input: watch registers for it and reads until its
# --timeout, ending with 0; SIGINT, which wine turns into the console's
# Ctrl+C, ends watch with 0 and verify with 1, long before their timeout.
# verify's 1 tells that the program's own handler ended the wait: a process
# that Ctrl+C ends ends with 0 under wine.
# Wine lists that keyboard a moment after its server starts; without
# KESTROVA_EXPECT_HID a wine that never lists it skips this part.
#
#   watch-under-wine.sh WINE KESTROVA-CLI.EXE
set -euo pipefail
# shellcheck source=tests/cli/under-wine.bash
source "$(dirname "$0")/under-wine.bash" "$@"
printf '{"switches": {"2": "ctrl+f1"}}' >profile.json
expected='kestrova-cli: no keyboard or mouse interface of the foot switch 2704:2018 found'
failures=0

check() {
  local started=$SECONDS status=0
  "$wine" "$exe" "$@" >out.txt 2>err.txt || status=$?
  local said
  said=$(tr -d '\r' <err.txt | head -n 1)
  echo "kestrova-cli $*: status $status after $((SECONDS - started)) s: $said"
  [ "$status" = 3 ] || { echo "FAIL: status $status, not 3" >&2; failures=$((failures + 1)); }
  [ "$said" = "$expected" ] || { echo "FAIL: not '$expected'" >&2; failures=$((failures + 1)); }
  [ ! -s out.txt ] || { echo "FAIL: printed $(cat out.txt)" >&2; failures=$((failures + 1)); }
}

check watch --timeout 1
check watch --count 1
check verify profile.json --timeout 1

wine_keyboard=(--vid 845e --pid 0002)
# Status and seconds of one run, ended by SIGINT once it has written $2
# into $1 (it waits then, Ctrl+C caught), at most 60 s after it started.
interrupted() {
  local file=$1 text=$2 started=$SECONDS status=0 pid
  shift 2
  # Gone first: the run before wrote the same text there.
  rm -f out.txt err.txt
  "$wine" "$exe" "${wine_keyboard[@]}" "$@" >out.txt 2>err.txt &
  pid=$!
  while ! grep -qs "$text" "$file" && [ $((SECONDS - started)) -lt 60 ]; do sleep 0.1; done
  kill -INT "$pid"
  wait "$pid" || status=$?
  echo "$status $((SECONDS - started))"
}

listed=no
for _ in $(seq 60); do
  status=0
  "$wine" "$exe" "${wine_keyboard[@]}" watch --timeout 1 >out.txt 2>err.txt || status=$?
  [ "$status" = 3 ] || { listed=yes; break; }
  sleep 1
done
if [ "$listed" = no ]; then
  if [ -n "${KESTROVA_EXPECT_HID:-}" ]; then
    echo "FAIL: wine's virtual keyboard was never listed for Raw Input: $(tr -d '\r' <err.txt)" >&2
    exit $((failures + 1))
  fi
  echo "wine lists no virtual keyboard here: the reading part is skipped"
  exit "$failures"
fi
echo "watch of wine's keyboard with --timeout 1: status $status: $(tr -d '\r' <err.txt | head -n 1)"
[ "$status" = 0 ] || { echo "FAIL: status $status, not 0" >&2; failures=$((failures + 1)); }

read -r status seconds < <(interrupted err.txt 'Ctrl+C ends' watch --timeout 120)
echo "watch, SIGINT while it waits: status $status after $seconds s"
[ "$status" = 0 ] || { echo "FAIL: status $status, not 0" >&2; failures=$((failures + 1)); }
[ "$seconds" -lt 60 ] || { echo "FAIL: the wait did not end" >&2; failures=$((failures + 1)); }

read -r status seconds < <(interrupted out.txt 'press switch 2 now' verify profile.json --timeout 120)
echo "verify, SIGINT while it waits: status $status after $seconds s: $(tr -d '\r' <out.txt | head -n 1)"
[ "$status" = 1 ] || { echo "FAIL: status $status, not 1" >&2; failures=$((failures + 1)); }
[ "$seconds" -lt 60 ] || { echo "FAIL: the wait did not end" >&2; failures=$((failures + 1)); }
exit "$failures"
