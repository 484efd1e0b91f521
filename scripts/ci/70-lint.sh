#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lint stage: the license line of every source file, clang-tidy (checks in
# .clang-tidy) over the project's own sources through the normal build's
# compile_commands.json, then the formatting check of .clang-format. Any
# warning fails the stage.
# KESTROVA_BUILD_DIR picks another build directory than build-dev/.
source "$(dirname "$0")/../lib/stage.sh"

echo "--- license lines"
scripts/check-license-headers

kestrova_need_packages lint
kestrova_dev_build

build=$normal_build
[ -f "$build/compile_commands.json" ] || { echo "FAIL: no $build/compile_commands.json" >&2; exit 1; }

# The translation units to check, in a compile database of their own, less
# those a clean earlier run on this machine already checked unchanged
# (scripts/lib/tidy-worklist.py). The cache lives outside the checkout;
# KESTROVA_TIDY_CACHE=0 checks everything.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cache=${KESTROVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrova}/clang-tidy-clean.txt
[ "${KESTROVA_TIDY_CACHE:-1}" = 1 ] || cache=/dev/null
mkdir -p "$(dirname "$cache")" 2>/dev/null || true
python3 scripts/lib/tidy-worklist.py "$build/compile_commands.json" "$PWD" "$work" "$cache"
log=$work/clang-tidy.log
start=$SECONDS
# A warning is an error by .clang-tidy (WarningsAsErrors), so any finding fails.
if [ -s "$work/fingerprints" ]; then
  run-clang-tidy-14 -quiet -p "$work" -j "$(nproc)" -clang-tidy-binary clang-tidy-14 \
    -extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 || {
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A3 ': (warning|error): ' | head -200 >&2
    echo "FAIL: clang-tidy reported findings" >&2
    exit 1
  }
  cat "$work/fingerprints" >>"$cache"
fi
echo "clang-tidy: clean in $((SECONDS - start)) s"

echo "--- clang-format-14 --dry-run -Werror"
mapfile -t formatted < <(git ls-files '*.cpp' '*.h')
clang-format-14 --dry-run -Werror "${formatted[@]}"
echo "clang-format: ${#formatted[@]} files clean"
