#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unit and widget tests of the normal build (build-dev/, preset dev).
source "$(dirname "$0")/../lib/stage.sh"
kestrova_dev_build
export QT_QPA_PLATFORM=offscreen
ctest --preset unit -j"$(nproc)"
