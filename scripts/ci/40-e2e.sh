#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the real window and hidraw backend against kestrova-sim on the
# distribution's kernel in qemu. In CI a missing qemu or kernel is a failure.
source "$(dirname "$0")/../lib/stage.sh"
kestrova_need_packages e2e
kestrova_dev_build
export CI=${CI:-true}
# Verbose: the guest's own output, with its timings, also when it passes.
ctest --preset e2e
