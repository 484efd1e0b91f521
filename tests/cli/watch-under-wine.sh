#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kestrova-cli.exe watch and verify under wine, where no foot switch is
# plugged in: each ends at once with status 3 and says that no keyboard or
# mouse interface of the switch was found, whatever --timeout allows.
#
#   watch-under-wine.sh WINE KESTROVA-CLI.EXE
set -euo pipefail
wine=$1
exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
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
exit "$failures"
