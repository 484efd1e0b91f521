# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after stage.sh by the Windows stages (scripts/ci/60, 61, 65), so
# that each runs alone from a fresh clone.

# The Windows cross build with the window (preset windows-gui, in
# build-mingw-gui/), brought up to date: installs the compilers and wine,
# waits for the static Qt for Windows (scripts/build-qt-windows builds it
# once into a cache, or takes it from there) and builds, a no-op when an
# earlier stage has built it already. Sets windows_build to its path.
kestrova_windows_build() {
  kestrova_need_packages qt-windows windows
  local start=$SECONDS
  # Its log goes by on stderr, through the descriptor itself: opening
  # /dev/stderr anew would truncate a log file the run is redirected to.
  # Its last line is the prefix.
  KESTROVA_QT_WINDOWS=$(scripts/build-qt-windows | tee >(cat >&2) | tail -n 1)
  export KESTROVA_QT_WINDOWS
  echo "Qt for Windows: $((SECONDS - start)) s"

  start=$SECONDS
  cmake --preset windows-gui >/dev/null
  cmake --build --preset windows-gui -j"$(nproc)"
  echo "mingw build: $((SECONDS - start)) s"
  windows_build=$KESTROVA_ROOT/build-mingw-gui
}
