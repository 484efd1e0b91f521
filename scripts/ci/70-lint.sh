#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lint stage: the license line of every source file, clang-tidy (checks in
# .clang-tidy) over the project's own sources through the normal build's
# compile_commands.json, then the formatting check of .clang-format. Any
# warning fails the stage.
# KESTROVA_BUILD_DIR picks another build directory than build/.
source "$(dirname "$0")/../lib/stage.sh"

echo "--- license lines"
scripts/check-license-headers

kestrova_need_packages lint
kestrova_dev_build

build=$normal_build
[ -f "$build/compile_commands.json" ] || { echo "FAIL: no $build/compile_commands.json" >&2; exit 1; }

# The translation units to check, in a compile database of their own: the
# project's own files (not the generated moc and resource files), each once
# (the GUI tests share one main), and none that a clean earlier run on this
# machine already checked with the same preprocessed text, flags, checks and
# clang-tidy: such a run can find nothing new. The cache lives outside the
# checkout; KESTROVA_TIDY_CACHE=0 checks everything.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cache=${KESTROVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrova}/clang-tidy-clean.txt
[ "${KESTROVA_TIDY_CACHE:-1}" = 1 ] || cache=/dev/null
mkdir -p "$(dirname "$cache")" 2>/dev/null || true
python3 - "$build/compile_commands.json" "$PWD" "$work" "$cache" <<'PY'
import concurrent.futures, hashlib, json, os, shlex, subprocess, sys
database, root, work, cache = sys.argv[1], sys.argv[2] + os.sep, sys.argv[3], sys.argv[4]
salt = subprocess.run(["clang-tidy-14", "--version"], capture_output=True, text=True).stdout
salt += open(os.path.join(root, ".clang-tidy")).read()
entries = {}
for entry in json.load(open(database)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root) and not os.path.relpath(path, root).startswith("build"):
        entries.setdefault(path, entry)

def fingerprint(entry):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    # The compiler's own preprocessing, with the entry's flags.
    cleaned, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg != "-c":
            cleaned.append(arg)
    text = subprocess.run(cleaned + ["-E", "-o", "-"], cwd=entry["directory"], capture_output=True).stdout
    return hashlib.sha256(salt.encode() + " ".join(args).encode() + text).hexdigest()

with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
    prints = dict(zip(entries, pool.map(fingerprint, entries.values())))
clean = set(open(cache).read().split()) if os.path.isfile(cache) else set()
todo = [path for path in entries if prints[path] not in clean]
json.dump([entries[path] for path in todo], open(os.path.join(work, "compile_commands.json"), "w"))
with open(os.path.join(work, "fingerprints"), "w") as out:
    out.write("".join(prints[path] + "\n" for path in todo))
print(f"--- clang-tidy-14 over {len(todo)} of {len(entries)} files ({len(entries) - len(todo)} unchanged since a clean run)")
PY
log=$work/clang-tidy.log
start=$SECONDS
# A warning is an error by .clang-tidy (WarningsAsErrors), so any finding fails.
if [ -s "$work/fingerprints" ]; then
  run-clang-tidy-14 -quiet -p "$work" -j "$(nproc)" -clang-tidy-binary clang-tidy-14 \
    -extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 || {
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A3 ': (warning|error): ' | head -200 >&2
    echo "FAIL: clang-tidy reported findings" >&2
    exit 1
  }
  cat "$work/fingerprints" >>"$cache"
fi
echo "clang-tidy: clean in $((SECONDS - start)) s"

echo "--- clang-format-14 --dry-run -Werror"
mapfile -t formatted < <(git ls-files '*.cpp' '*.h')
clang-format-14 --dry-run -Werror "${formatted[@]}"
echo "clang-format: ${#formatted[@]} files clean"
