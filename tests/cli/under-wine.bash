# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run kestrova-cli.exe under wine, with their
# arguments WINE KESTROVA-CLI.EXE: names them, and moves into a folder of
# the run's own that goes when the script ends.
wine=$1
exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
