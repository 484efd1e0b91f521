#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release (scripts/release), built twice from the same commit: into
# dist/ and again, later, in another folder. Both are signed with a
# throwaway certificate and OpenPGP key made here, and must be the same byte
# for byte; where a file differs, diffoscope shows where. Then the first is
# checked: checksums, Authenticode signatures against the throwaway
# certificate (and a changed byte must break them), OpenPGP signatures,
# stripped programs whose debug links find their debug files.
# KESTROVA_RELEASE_LINUX_ONLY=1 leaves Windows out (no Qt for Windows needed).
source "$(dirname "$0")/../lib/stage.sh"
kestrova_need_packages release
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
options=()
windows=true
if [ "${KESTROVA_RELEASE_LINUX_ONLY:-0}" = 1 ]; then
  options+=(--linux-only)
  windows=false
fi

echo "--- throwaway signing keys (never leave $work)"
openssl req -x509 -newkey rsa:3072 -nodes -days 2 -subj "/CN=Kestrova CI throwaway code signing" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/sign.key" -out "$work/sign.crt" 2>/dev/null
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key "Kestrova CI throwaway <ci@example.invalid>" ed25519 sign 1d
gpg_key=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" {print $10; exit}')
options+=(--sign "$work/sign.crt" "$work/sign.key" --gpg-key "$gpg_key")

echo "--- first release build: dist/"
start=$SECONDS
scripts/release "${options[@]}" --out dist --work "$work/first"
echo "first release build: $((SECONDS - start)) s"

echo "--- second release build, in another folder"
start=$SECONDS
scripts/release "${options[@]}" --out "$work/second/dist" --work "$work/second/elsewhere/build"
echo "second release build: $((SECONDS - start)) s"

echo "--- the two builds"
if cmp -s dist/SHA256SUMS "$work/second/dist/SHA256SUMS"; then
  echo "SHA256SUMS identical:"
  cat dist/SHA256SUMS
else
  fail "the two release builds differ"
  diff dist/SHA256SUMS "$work/second/dist/SHA256SUMS" || true
  while read -r _ file; do
    if ! cmp -s "dist/$file" "$work/second/dist/$file"; then
      echo "--- diffoscope $file"
      diffoscope --no-progress --max-report-size 200000 --text - "dist/$file" "$work/second/dist/$file" || true
    fi
  done <dist/SHA256SUMS
fi

echo "--- checksums"
(cd dist && sha256sum --check --strict SHA256SUMS) || fail "SHA256SUMS does not match dist/"

echo "--- OpenPGP signatures"
for asc in dist/*.asc; do
  gpg --batch --quiet --verify "$asc" "${asc%.asc}" 2>/dev/null || fail "bad OpenPGP signature: $asc"
done
(($(find dist -name '*.asc' | wc -l) == 3)) || fail "expected 3 detached signatures (tarball, .deb, SHA256SUMS)"

# Each stripped program must carry no debug sections and a link to
# debug/<name>.debug whose CRC matches; the debug file must hold them.
debug_link_matches() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import struct, subprocess, sys, zlib
program, debug = sys.argv[1:]
dump = subprocess.run(["objdump", "-s", "-j", ".gnu_debuglink", program], capture_output=True, text=True).stdout
# Lines of an address, up to four groups of hex digits, then their text.
data = bytes.fromhex("".join("".join(line.strip().split("  ")[0].split()[1:])
                             for line in dump.splitlines() if line.startswith(" ")))
name = data[:data.index(b"\0")].decode()
crc = struct.unpack("<I", data[-4:])[0]
with open(debug, "rb") as f:
    actual = zlib.crc32(f.read())
sys.exit(0 if name == debug.rsplit("/", 1)[-1] and crc == actual else 1)
PY
}
check_program() {
  local program=$1 objdump=$2 name sections
  name=$(basename "$program")
  # Read whole before grep looks: grep -q stops early, and the pipe's
  # writer would fail the pipeline.
  sections=$("$objdump" -h "$program")
  if grep -q '\.debug_' <<<"$sections"; then
    fail "$name still holds debug sections"
  fi
  sections=$("$objdump" -h "dist/debug/$name.debug")
  grep -q '\.debug_info' <<<"$sections" || fail "debug/$name.debug holds no .debug_info"
  debug_link_matches "$program" "dist/debug/$name.debug" || fail "$name does not link to debug/$name.debug"
}

echo "--- Linux programs"
deb=$(ls dist/kestrova_*.deb)
dpkg-deb -x "$deb" "$work/deb"
for program in kestrova kestrova-cli; do
  check_program "$work/deb/usr/bin/$program" objdump
done
"$work/deb/usr/bin/kestrova-cli" --version || fail "the packaged kestrova-cli does not run"

if $windows; then
  echo "--- Windows programs and installer"
  installer=$(ls dist/kestrova-*-win64.exe)
  zip=$(ls dist/kestrova-*-win64.zip)
  cmake -E chdir "$work" cmake -E tar xf "$(realpath "$zip")"
  signed=("$installer")
  for program in "$work"/kestrova-*-win64/*.exe; do
    check_program "$program" x86_64-w64-mingw32-objdump
    signed+=("$program")
  done
  for file in "${signed[@]}"; do
    if osslsigncode verify -CAfile "$work/sign.crt" -in "$file" >"$work/verify.log" 2>&1; then
      echo "signature verified: ${file#"$work"/}"
    else
      cat "$work/verify.log"
      fail "no valid signature: $file"
    fi
  done
  # A verification that passes whatever the file holds would prove nothing.
  cp "$installer" "$work/tampered.exe"
  printf 'X' | dd of="$work/tampered.exe" bs=1 seek=4096 conv=notrunc status=none
  if osslsigncode verify -CAfile "$work/sign.crt" -in "$work/tampered.exe" >/dev/null 2>&1; then
    fail "a changed byte in the installer still verifies"
  fi
fi

echo "--- sizes"
find dist -type f -printf '%s\t%P\n' | sort -k2

[ "$failures" -eq 0 ] || { echo "release: $failures failure(s)" >&2; exit 1; }
echo "release check passed"
