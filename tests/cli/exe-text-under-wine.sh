#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kestrova-cli.exe under wine with a profile whose name is in three scripts:
# the name comes back exactly, as UTF-8 bytes into a pipe and as the same
# characters on a console (a terminal, through wine's console), whatever
# the console's code page.
#
#   exe-text-under-wine.sh WINE KESTROVA-CLI.EXE
set -euo pipefail
# shellcheck source=tests/cli/under-wine.bash
source "$(dirname "$0")/under-wine.bash" "$@"
name='pédale Ω 开关.json'
printf '{"switches": {"2": "ctrl+f1"}}' >"$name"
expected="$name: valid profile"
failures=0

piped=$("$wine" "$exe" validate "$name" | head -n 1 | tr -d '\r')
echo "into a pipe: $piped"
[ "$piped" = "$expected" ] || { echo "FAIL: not '$expected'" >&2; failures=$((failures + 1)); }

# script gives wine a terminal, so the program's standard output is a
# console; the terminal's text is UTF-8, and the console's cursor
# movements are taken out.
shown=$(LC_ALL=C.UTF-8 script -qec "'$wine' '$exe' validate '$name'" /dev/null |
  sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r' | head -n 1)
echo "on a console: $shown"
[ "$shown" = "$expected" ] || { echo "FAIL: not '$expected'" >&2; failures=$((failures + 1)); }
exit "$failures"
