#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzz stage: builds the libFuzzer targets in the sanitizer stage's Clang tree
# (build-sanitize, ASan + UBSan; the libraries are already compiled there
# when that stage ran) and runs each for a bounded time from its seed corpus
# under fuzz/corpus. Any crash, sanitizer report or broken property fails the
# stage; each target's execution count is printed. The targets run side by
# side, one per core.
# KESTROVA_FUZZ_SECONDS sets the time per target (default 20).
source "$(dirname "$0")/../lib/stage.sh"
kestrova_need_packages base unit sanitizers

build=build-sanitize
seconds=${KESTROVA_FUZZ_SECONDS:-20}
cmake --preset sanitize >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One target per core at a time: each fuzzer runs on one thread.
run_target() { # name corpus
  # New inputs go to a scratch directory; the seed corpus stays as checked in.
  mkdir -p "$work/$1"
  local status=0
  "$build/fuzz/fuzz_$1" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/$1-" \
    "$work/$1" "$2" >"$work/$1.log" 2>&1 || status=$?
  echo "$status" >"$work/$1.status"
}

failures=0
names=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  if [ ! -x "$build/fuzz/fuzz_$name" ]; then
    echo "FAIL: no fuzz target for corpus $corpus" >&2
    failures=$((failures + 1))
    continue
  fi
  while (($(jobs -rp | wc -l) >= $(nproc))); do
    wait -n
  done
  echo "--- $name: ${seconds} s"
  run_target "$name" "$corpus" &
  names+=("$name")
done
wait

summary=()
for name in "${names[@]}"; do
  log=$work/$name.log
  status=$(cat "$work/$name.status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if ((status != 0)) || ! grep -q '^Done [0-9]* runs' "$log"; then
    grep -E -A30 'ERROR|property broken|runtime error|deadly signal' "$log" | head -60 >&2 || tail -40 "$log" >&2
    for artifact in "$work/$name"-*; do
      [ -e "$artifact" ] && echo "finding: $artifact ($(od -An -tx1 "$artifact" | tr -d " \n" | head -c 200))" >&2
    done
    echo "FAIL: $name (exit $status)" >&2
    failures=$((failures + 1))
    summary+=("$name: FAILED after ${runs:-?} executions")
  else
    summary+=("$name: ${runs} executions, no findings")
  fi
done

echo "--- fuzz summary"
printf '%s\n' "${summary[@]}"
if ((failures)); then
  echo "fuzz: $failures target(s) failed" >&2
  exit 1
fi
