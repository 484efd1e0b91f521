#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The translation units clang-tidy still has to check, for the lint stage.

    tidy-worklist.py COMPILE_COMMANDS ROOT WORK CACHE

Reads the build's compile database and writes into WORK a database of its
own (compile_commands.json) with the project's own files under ROOT (not the
generated moc and resource files, nor anything in a build folder), each once
(the GUI tests share one main), and none whose fingerprint is in CACHE: a
clean earlier run checked the same preprocessed text with the same flags,
checks and clang-tidy, and can find nothing new. WORK/fingerprints gets the
fingerprints of the files left to check, for the caller to add to CACHE once
they are clean.
"""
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
