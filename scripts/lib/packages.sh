# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/setup, the CI stages and scripts/bench. Installs the
# Debian packages of the named lists (scripts/packages/NAME.txt) that are not
# installed yet, with sudo when not run as root; does nothing when all are.
kestrova_need_packages() {
  local lists=() name p
  for name in "$@"; do
    lists+=("$KESTROVA_ROOT/scripts/packages/$name.txt")
  done
  local missing=()
  for p in $(sed -e 's/#.*//' "${lists[@]}"); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0

  echo "--- installing for $*: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  # One index refresh serves every stage of a run.
  if ! find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -60 2>/dev/null | grep -q .; then
    $sudo apt-get update -qq
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
