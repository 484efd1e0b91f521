# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced first by every script under scripts/ci/ and by scripts/screenshot:
# works from the project's root whatever the caller's directory, and brings
# the package helper.
set -euo pipefail
KESTROVA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$KESTROVA_ROOT"
# shellcheck source=scripts/lib/packages.sh
source "$KESTROVA_ROOT/scripts/lib/packages.sh"

# The normal build with its tests (build-dev/, preset dev), brought up to date (a
# no-op when the unit stage already built it); KESTROVA_BUILD_DIR names an
# existing build to use as it is instead. Sets normal_build to its path.
kestrova_dev_build() {
  kestrova_need_packages base unit bench-build
  if [ -n "${KESTROVA_BUILD_DIR:-}" ]; then
    normal_build=$(realpath "$KESTROVA_BUILD_DIR")
    return
  fi
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j"$(nproc)"
  normal_build=$KESTROVA_ROOT/build-dev
}
