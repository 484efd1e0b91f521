#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, from the cross build with the window (built here
# when no earlier stage has): cpack makes kestrova-<version>-win64.exe (NSIS)
# and a zip beside it, both with kestrova.exe and kestrova-cli.exe. Then, in
# a fresh wine prefix on a virtual display:
#  1. a silent install puts the programs, the Start-menu entry, the
#     uninstaller and the uninstall entry in place and leaves PATH alone;
#     the installed program starts, shows its window and stays up; a silent
#     uninstall removes all of it;
#  2. a silent install with /PATH=yes puts the folder on the user's PATH, so
#     that a new command prompt runs kestrova-cli by its name; the uninstall
#     takes it off again.
source "$(dirname "$0")/../lib/stage.sh"
source scripts/lib/windows-build.bash
source scripts/lib/wine.bash
kestrova_windows_build
build=$windows_build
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
zip_listing=$(cmake -E tar tf "$build/$package.zip")
for program in kestrova.exe kestrova-cli.exe; do
  grep -qx "$package/$program" <<<"$zip_listing" || fail "the zip holds no $program"
done
echo "installer: $((SECONDS - start)) s"

start=$SECONDS
virtual_display
fresh_wine_prefix
echo "wine prefix: $((SECONDS - start)) s"

start=$SECONDS
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Kestrova"
installed_windows='C:\Program Files\Kestrova'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrova'
start_menu_entry() { find "$drive_c" -path '*Start Menu/Programs/Kestrova/Kestrova.lnk' | head -n 1; }
# The current user's PATH as the registry holds it (empty when it has none).
user_path() {
  { wine reg query 'HKCU\Environment' /v PATH 2>/dev/null || true; } | sed -n 's/^ *PATH *REG_[A-Z_]* *//p' | tr -d '\r'
}
on_user_path() { user_path | tr ';' '\n' | grep -qixF "$installed_windows"; }

silent_install() {
  wine "$build/$package.exe" /S "$@"
  wineserver -w
  for program in kestrova.exe kestrova-cli.exe Uninstall.exe; do
    [ -f "$installed/$program" ] || fail "not installed: $installed_windows\\$program"
  done
}
# The uninstaller copies itself away and returns at once: wait for the copy.
silent_uninstall() {
  wine "$installed/Uninstall.exe" /S
  wineserver -w
  [ ! -e "$installed" ] || fail "left behind: $(find "$installed" -printf '%P ')"
  [ -z "$(start_menu_entry)" ] || fail "Start-menu entry left behind"
  ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "uninstall entry left behind"
}

echo "--- silent install"
silent_install
entry=$(start_menu_entry)
if [ -n "$entry" ]; then
  echo "Start menu: ${entry#"$drive_c"/}"
else
  fail "no Start-menu entry"
fi
wine reg query "$uninstall_key" /v DisplayName 2>/dev/null | grep -q Kestrova || fail "no uninstall entry"
echo "installed: $(find "$installed" -type f -printf '%P ' | sort)"
! on_user_path || fail "a silent install without /PATH=yes put the folder on PATH: $(user_path)"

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
silent_uninstall

echo "--- silent install with /PATH=yes"
path_before=$(user_path)
silent_install /PATH=yes
echo "user PATH: $(user_path)"
on_user_path || fail "the folder is not on the user's PATH after /PATH=yes"
# A command prompt started now takes PATH from the registry: kestrova-cli
# runs by its name.
cli_version=$(wine cmd /c kestrova-cli --version 2>&1 | tr -d '\r')
echo "kestrova-cli --version from a new command prompt: $cli_version"
[ "$cli_version" = "kestrova-cli $version" ] || fail "kestrova-cli did not run by its name from PATH"
wineserver -w

echo "--- silent uninstall takes it off PATH"
silent_uninstall
echo "user PATH: $(user_path)"
! on_user_path || fail "the folder is still on the user's PATH after the uninstall"
[ "$(user_path)" = "$path_before" ] || fail "the user's PATH is '$(user_path)', not '$path_before' as before the install"
echo "install check: $((SECONDS - start)) s"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "installer check passed"
