#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sanitizer stage. Builds every unit and widget test and the window's leak
# check with Clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize (preset sanitize: only what runs here; any report aborts the
# test that made it) and runs them there, the leak check under
# LeakSanitizer. KESTROVA_LEAK_VALGRIND=1 adds the leak check under valgrind
# on the normal build (definite leaks fail).
source "$(dirname "$0")/../lib/stage.sh"
kestrova_need_packages base unit sanitizers

export QT_QPA_PLATFORM=offscreen
symbolizer=$(command -v llvm-symbolizer-14 || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

echo "--- build (build-sanitize: clang-14 -O1, address;undefined)"
start=$SECONDS
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$(nproc)"
echo "built in $((SECONDS - start)) s"
# A test target left out of kestrova_unit_tests would be skipped here unseen.
not_built=$(ctest --test-dir build-sanitize -N | grep -o '[^ ]*_NOT_BUILT' | sort -u || true)
if [ -n "$not_built" ]; then
  echo "FAIL: test targets not built by the preset sanitize:" $not_built >&2
  exit 1
fi

echo "--- unit and widget tests under ASan + UBSan"
start=$SECONDS
# Not the two X11 runs (the dialog titles, and the accessibility events on
# the accessibility bus): they start Qt's X11 platform, where the system's
# keymap library hands strndup a buffer without a final NUL (valid C, a
# report under strict_string_checks); the same tests run offscreen here.
ctest --preset sanitize -j"$(nproc)" -E 'MessageBoxes\.OnX11UnderXvfb|WindowAccessibility\.OnX11WithAccessibilityBus'
echo "tests in $((SECONDS - start)) s"

echo "--- leak check under LeakSanitizer"
start=$SECONDS
ctest --preset leak
echo "leak check in $((SECONDS - start)) s"

# valgrind sees the same leaks much more slowly.
if [ "${KESTROVA_LEAK_VALGRIND:-0}" = 1 ]; then
  echo "--- leak check under valgrind (normal build)"
  kestrova_need_packages valgrind
  kestrova_dev_build
  cmake --build "$normal_build" --target kestrova_leak_check -j"$(nproc)"
  valgrind --quiet --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --error-exitcode=99 --track-fds=no "$normal_build/tests/leak/kestrova_leak_check"
  echo "valgrind: no errors, no definite leaks"
fi
