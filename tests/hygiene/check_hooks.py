#!/usr/bin/env python3
"""Every hook of the game is listed where a reader finds it.

A hook is a `static inline std::function` member of a class under game/ (or one of a name the
header gives such a function type): a call one layer makes
through a slot another layer (or a test) fills. ARCHITECTURE.md lists each as `Class::Name` in its
hook table; this check fails naming the header and the hook when one is missing there, and names
the table row when it lists a hook that no longer exists.

  check_hooks.py REPO            check the tree
  check_hooks.py --list REPO     print the hooks found, one `Class::Name  file` a line
"""
import os
import re
import sys

HOOK = re.compile(r"static\s+inline\s+std::function\s*<")
ALIAS = re.compile(r"using\s+([A-Za-z_]\w*)\s*=\s*std::function\s*<")
CLASS = re.compile(r"\b(?:class|struct)\s+([A-Za-z_]\w*)[^;{()]*\{")
ROW = re.compile(r"^\|\s*`([A-Za-z_]\w*::[A-Za-z_]\w*)`")


def matching_angle(text, start):
    """Index just past the '>' that closes the '<' at text[start]."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "<":
            depth += 1
        elif text[i] == ">":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def class_bodies(text):
    """(name, start, end) of each class or struct body in a header."""
    bodies = []
    for c in CLASS.finditer(text):
        depth = 0
        for i in range(c.end() - 1, len(text)):
            if text[i] == "{":
                depth += 1
            elif text[i] == "}":
                depth -= 1
                if depth == 0:
                    bodies.append((c.group(1), c.end(), i))
                    break
    return bodies


def hooks_in(path, rel):
    text = open(path, encoding="utf-8").read()
    bodies = class_bodies(text)
    found = []
    for m in HOOK.finditer(text):
        # The enclosing class: the innermost body around the hook.
        around = [b for b in bodies if b[1] <= m.start() < b[2]]
        owner = max(around, key=lambda b: b[1])[0] if around else None
        end = matching_angle(text, m.end() - 1)
        name = re.match(r"[\s&]*([A-Za-z_]\w*)", text[end:])
        # m_/s_ members are a class's own stored callbacks, not slots another layer fills.
        if name and re.match(r"[ms]_", name.group(1)):
            continue
        if owner and name:
            line_no = text.count("\n", 0, m.start()) + 1
            found.append((owner + "::" + name.group(1), "%s:%d" % (rel, line_no)))
    # The same through a name the header gives its function type (`using Callback = std::function<...>`).
    aliases = ALIAS.findall(text)
    if aliases:
        typed = re.compile(r"static\s+inline\s+(?:%s)\s+([A-Za-z_]\w*)\s*;" % "|".join(aliases))
        for m in typed.finditer(text):
            around = [b for b in bodies if b[1] <= m.start() < b[2]]
            if not around or re.match(r"[ms]_", m.group(1)):
                continue
            owner = max(around, key=lambda b: b[1])[0]
            line_no = text.count("\n", 0, m.start()) + 1
            found.append((owner + "::" + m.group(1), "%s:%d" % (rel, line_no)))
    return found


def all_hooks(repo):
    result = []
    for folder, _, files in os.walk(os.path.join(repo, "game")):
        for f in sorted(files):
            if f.endswith(".h"):
                path = os.path.join(folder, f)
                result += hooks_in(path, os.path.relpath(path, repo))
    return sorted(result)


def listed(repo):
    rows = {}
    doc = os.path.join(repo, "ARCHITECTURE.md")
    for n, line in enumerate(open(doc, encoding="utf-8"), 1):
        m = ROW.match(line)
        if m:
            rows[m.group(1)] = n
    return rows


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        for hook, where in all_hooks(argv[2]):
            print("%-45s %s" % (hook, where))
        return 0
    if len(argv) != 2:
        print(__doc__)
        return 2
    repo = argv[1]
    hooks = all_hooks(repo)
    rows = listed(repo)
    names = {h for h, _ in hooks}
    problems = ["%s: hook %s is not in ARCHITECTURE.md's hook table" % (where, hook)
                for hook, where in hooks if hook not in rows]
    problems += ["ARCHITECTURE.md:%d: lists %s, which no header under game/ declares" % (n, hook)
                 for hook, n in sorted(rows.items(), key=lambda r: r[1]) if hook not in names]
    for p in problems:
        print(p)
    if problems:
        return 1
    print("hooks: all %d listed in ARCHITECTURE.md" % len(hooks))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
