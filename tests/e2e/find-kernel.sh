# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that boot the distribution's kernel in qemu
# (tests/e2e/run-e2e.sh, bench/vm/run-vm-bench.sh).
#
# find_kernel prints KESTROVA_E2E_KERNEL when it is set, otherwise the newest
# readable /boot/vmlinuz-* whose modules are installed too; nothing when
# there is none.
find_kernel() {
  if [ -n "${KESTROVA_E2E_KERNEL:-}" ]; then
    printf '%s\n' "$KESTROVA_E2E_KERNEL"
    return 0
  fi
  local candidate
  for candidate in $(ls -1 /boot/vmlinuz-* 2>/dev/null | sort -rV); do
    if [ -r "$candidate" ] && [ -f "/lib/modules/${candidate#/boot/vmlinuz-}/modules.dep" ]; then
      printf '%s\n' "$candidate"
      return 0
    fi
  done
}
