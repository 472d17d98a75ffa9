#!/usr/bin/env python3
"""Fails when a test names an absolute path outside its build tree.

Tests run on machines where nothing outside the checkout and the build folder exists, so a
fixed folder in the system's temporary folder works only where it was written. Allowed
exceptions live in allowed_paths.json, each with its reason.

usage: check_paths.py ROOT [FOLDER...]   (folders relative to ROOT; default: tests bench fuzz)
       check_paths.py --self-test        (plants such a script in a fresh temporary folder and
                                          passes only when the check refuses it)
"""
import json
import os
import re
import sys
import tempfile

SUFFIXES = (".ks", ".cpp", ".h", ".py", ".sh", ".cmake", ".txt", ".json")
# Roots of a Unix file system; object paths in scripts ("Canvas/Room") never start with '/'.
ROOTS = r"(?:tmp|home|root|work|var|usr|etc|opt|mnt|srv|media|dev|proc|run|sys|nonexistent[\w.-]*|Setting)"
QUOTED = re.compile(r'["\'](/' + ROOTS + r'(?:/[^"\'\s]*)?)["\']')
SCRIPT_TOKEN = re.compile(r"(?:^|\s)(/" + ROOTS + r"(?:/\S*)?)")
HERE = os.path.dirname(os.path.abspath(__file__))


def load_allowed():
    with open(os.path.join(HERE, "allowed_paths.json"), encoding="utf-8") as f:
        table = json.load(f)["allowed"]
    for entry in table:
        if not entry.get("reason"):
            raise SystemExit(f"allowed_paths.json: {entry.get('path')} has no reason")
    return table


def allowed(table, rel, path):
    return any(e["file"] == rel and path.startswith(e["path"]) for e in table)


def scan(root, folders, table):
    found = []
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            rel_dir = os.path.relpath(dirpath, root)
            for name in sorted(files):
                if not name.endswith(SUFFIXES) or name == "allowed_paths.json":
                    continue
                rel = os.path.join(rel_dir, name)
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        if line.startswith("#!"):
                            continue
                        pattern = SCRIPT_TOKEN if name.endswith(".ks") else QUOTED
                        for match in pattern.finditer(line):
                            path = match.group(1)
                            if not allowed(table, rel, path):
                                found.append(f"{rel}:{number}: names {path}, outside the build tree")
    return found


def self_test(table):
    # The planted path is put together here, so no file of the project names it.
    planted = "/" + "/".join(["tmp", "storegen", "gift.png"])
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "tests", "scripts"))
        with open(os.path.join(root, "tests", "scripts", "fixed_folder.ks"), "w", encoding="utf-8") as f:
            f.write("frames 1\nscreenshot " + planted + "\n")
        found = scan(root, ["tests"], table)
    expected = [f"tests/scripts/fixed_folder.ks:2: names {planted}, outside the build tree"]
    print("\n".join(found) or "nothing found")
    return 0 if found == expected else 1


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test(load_allowed())
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = os.path.abspath(sys.argv[1])
    folders = sys.argv[2:] or ["tests", "bench", "fuzz"]
    found = scan(root, folders, load_allowed())
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} absolute path(s) outside the build tree; write a relative path "
              "(script screenshots land in the test's output folder) or add a reasoned exception "
              "to tests/hygiene/allowed_paths.json")
        return 1
    print("no test names a path outside its build tree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
