#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, from the cross build of 60-windows.sh: cpack makes
# kestrova-<version>-win64.exe (NSIS) and a zip beside it. Then, in a fresh
# wine prefix on a virtual display: a silent install puts the program, its
# Start-menu entry, its uninstaller and its uninstall entry in place; the
# installed program starts, shows its window and stays up; a silent
# uninstall removes all of it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/wine.bash
build=$(realpath build-mingw)
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

start=$SECONDS
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package=kestrova-$version-win64
(cd "$build" && rm -f "$package.exe" "$package.zip" && cpack -G "NSIS;ZIP")
for file in "$package.exe" "$package.zip"; do
  [ -f "$build/$file" ] || fail "cpack made no $file"
done
cmake -E tar tf "$build/$package.zip" | grep -qx "$package/kestrova.exe" || fail "the zip holds no kestrova.exe"
echo "installer: $((SECONDS - start)) s"

start=$SECONDS
virtual_display
fresh_wine_prefix
echo "wine prefix: $((SECONDS - start)) s"

start=$SECONDS
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Kestrova"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrova'
start_menu_entry() { find "$drive_c" -path '*Start Menu/Programs/Kestrova/Kestrova.lnk' | head -n 1; }

echo "--- silent install"
wine "$build/$package.exe" /S
wineserver -w
[ -f "$installed/kestrova.exe" ] || fail "not installed: C:\\Program Files\\Kestrova\\kestrova.exe"
[ -f "$installed/Uninstall.exe" ] || fail "no uninstaller"
entry=$(start_menu_entry)
if [ -n "$entry" ]; then
  echo "Start menu: ${entry#"$drive_c"/}"
else
  fail "no Start-menu entry"
fi
wine reg query "$uninstall_key" /v DisplayName 2>/dev/null | grep -q Kestrova || fail "no uninstall entry"
echo "installed: $(find "$installed" -type f -printf '%P ' | sort)"

echo "--- the installed program starts"
wine "$installed/kestrova.exe" &
program=$!
if window=$(wait_for_window Kestrova) && [ -n "$window" ]; then
  sleep 5
  if kill -0 "$program" 2>/dev/null; then
    echo "window $window shown, still running after 5 s"
  else
    fail "kestrova.exe ended within 5 s of showing its window"
  fi
else
  fail "kestrova.exe showed no window captioned Kestrova"
fi
wineserver -k || true
wait "$program" 2>/dev/null || true

echo "--- silent uninstall"
# The uninstaller copies itself away and returns at once: wait for the copy.
wine "$installed/Uninstall.exe" /S
wineserver -w
[ ! -e "$installed" ] || fail "left behind: $(find "$installed" -printf '%P ')"
[ -z "$(start_menu_entry)" ] || fail "Start-menu entry left behind"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "uninstall entry left behind"
echo "install check: $((SECONDS - start)) s"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "installer check passed"
