#!/usr/bin/env python3
"""Monkey test: thousands of random clicks, drags and back keys in chapter 1 of the real game
(run it on the sanitizer build), then the invariants: the game ran to the end, no error was
logged, gold never went negative, every save file parses and the chapter's flags and bag agree.

Usage: monkey_test.py KEYHOLE WORKDIR [--actions N] [--seed S]"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import save_check  # noqa: E402

# The channel SDK's panels wait for clicks, so the monkey answers them too (the exit panel included).
FLAGS = ["--headless", "--mission", "0", "--language", "en", "--sdk", "manual"]
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
           ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "detect_leaks=0"))
# Canvas units, origin at the centre; a little beyond the edges on purpose.
HALF_W, HALF_H = 700, 400


def monkey_script(rng, actions):
    lines = ["wait 2"]
    for _ in range(actions):
        r = rng.random()
        x, y = rng.randint(-HALF_W, HALF_W), rng.randint(-HALF_H, HALF_H)
        if r < 0.8:
            lines.append(f"click-at {x} {y}")
        elif r < 0.95:
            dx, dy = rng.randint(-600, 600), rng.randint(-400, 400)
            lines.append(f"drag-at {x} {y} {dx} {dy} {rng.choice(['0.1', '0.3'])}")
        else:
            lines.append("key back")
        lines.append(f"frames {rng.choice([1, 2, 5, 20])}")
    # Frames, not seconds: a last back key may leave the exit question up, which stops game time.
    lines.append("frames 180")
    return lines


QUIT = re.compile(r"line (\d+): the game ended by itself \(exit code 0\)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("keyhole")
    parser.add_argument("workdir")
    parser.add_argument("--actions", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=19)
    args = parser.parse_args()
    shutil.rmtree(args.workdir, ignore_errors=True)
    data = os.path.join(args.workdir, "data")
    os.makedirs(data)
    # The back key can reach the exit panel and a random click its Exit button: the game then
    # quits, and the next launch on the same folder goes on with the rest of the actions.
    lines = monkey_script(random.Random(args.seed), args.actions)
    script = os.path.join(args.workdir, "monkey.ks")
    problems = []
    counts = {"click-at": 0, "drag-at": 0, "key": 0}
    launches = 0
    fresh = ["--fresh-data"]
    while len(lines) > 2 and launches < 200:
        launches += 1
        with open(script, "w") as f:
            if fresh:  # the consent dialog of the first launch; afterwards it stays away
                f.write("wait 1\nclick PrivacyDialog/Panel/Accept\n")
            f.write("\n".join(lines) + "\n")
        run = subprocess.run([args.keyhole, *FLAGS, "--data-dir", data, *fresh, "--script", script],
                             env=ENV, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
        fresh = []
        log = run.stdout.decode("utf-8", "replace")
        errors = [line for line in log.splitlines() if line.startswith("[error]") or "AddressSanitizer" in line
                  or "runtime error:" in line]
        problems += [f"logged: {e}" for e in errors[:10]]
        quit_at = QUIT.search(log)
        done = int(quit_at.group(1)) - (2 if launches == 1 else 0) if quit_at and run.returncode == 1 else len(lines)
        if run.returncode != 0 and not quit_at:
            problems.append(f"the game ended with {run.returncode}: {log[-2000:]}")
            break
        for line in lines[:done]:
            word = line.split(" ")[0]
            if word in counts:
                counts[word] += 1
        lines = ["wait 2"] + lines[done:]
    # Relaunch once so a step left in a journal is rolled forward, then check the files.
    subprocess.run([args.keyhole, *FLAGS, "--data-dir", data, "--frames", "3"], env=ENV,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    damaged, disagreements, setting = save_check.check(data)
    problems += damaged + disagreements
    gold = int(setting.get("Gold", "0"))
    if gold < 0:
        problems.append(f"gold went negative ({gold})")
    print(f"monkey test: {counts['click-at']} clicks, {counts['drag-at']} drags, {counts['key']} back keys "
          f"in {launches} launches; gold {gold}; {len(problems)} problems")
    for p in problems:
        print("  ", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
