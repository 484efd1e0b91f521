#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# kestrova --help and --version with an emptied environment: no DISPLAY, no
# WAYLAND_DISPLAY, no QT_QPA_PLATFORM, as in a terminal over ssh or in a
# container. Each must print its text, write nothing to standard error and
# end with 0.
#   help-without-display.sh PROGRAM VERSION
program=$1
version=$2
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
failures=0

check() { # option expected-text
  status=0
  out=$(env -i "$program" "$1" 2>"$errors") || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $1 ended with $status"
    failures=$((failures + 1))
  fi
  case $out in
    *"$2"*) ;;
    *) echo "FAIL: $1 printed no \"$2\":"; echo "$out"; failures=$((failures + 1)) ;;
  esac
  if [ -s "$errors" ]; then
    echo "FAIL: $1 wrote to standard error:"
    cat "$errors"
    failures=$((failures + 1))
  fi
}

check --help "--lang <zh|en>"
check --version "kestrova $version"
[ "$failures" -eq 0 ] && echo "--help and --version answer without a display"
exit "$failures"
