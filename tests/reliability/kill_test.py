#!/usr/bin/env python3
"""Kill test: the real game plays the chapter-1 sequence and is killed at every save rename and
at random moments. After each kill the game is started again on the same folder (it rolls a left
journal forward), then every save file must parse and the chapter's flags and bag must agree.

Usage: kill_test.py KEYHOLE SCRIPT WORKDIR [--random N] [--budget SECONDS] [--jobs J]"""
import argparse
import concurrent.futures
import os
import random
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import save_check  # noqa: E402

FLAGS = ["--headless"]  # plus the "# flags:" line of the script
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


def play_script(source, target):
    # Only the actions: after a crash the checks of the original would not hold.
    with open(source) as f, open(target, "w") as out:
        for line in f:
            word = line.strip().split(" ")[0]
            if word.startswith("expect-") or word in ("screenshot", "log-contains", "dump"):
                continue
            out.write(line)


def relaunch_and_check(keyhole, folder):
    run = subprocess.run([keyhole, *FLAGS, "--data-dir", folder, "--frames", "3"], env=ENV,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    damaged, disagreements, _ = save_check.check(folder)
    if run.returncode != 0:
        disagreements.append(f"relaunch failed with {run.returncode}")
    if os.path.exists(os.path.join(folder, "SaveJournal")):
        disagreements.append("journal still there after the relaunch")
    return damaged, disagreements


def kill_at_rename(keyhole, script, folder, n):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    env = dict(ENV, KEYHOLE_KILL_AT_RENAME=str(n))
    run = subprocess.run([keyhole, *FLAGS, "--data-dir", folder, "--script", script], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    killed = run.returncode == -signal.SIGKILL
    return (killed, *relaunch_and_check(keyhole, folder))


def kill_at_random(keyhole, script, folder, delay):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    proc = subprocess.Popen([keyhole, *FLAGS, "--data-dir", folder, "--script", script], env=ENV,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        proc.wait(timeout=delay)
        killed = False
    except subprocess.TimeoutExpired:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        killed = True
    return (killed, *relaunch_and_check(keyhole, folder))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("keyhole")
    parser.add_argument("script")
    parser.add_argument("workdir")
    parser.add_argument("--random", type=int, default=300)
    parser.add_argument("--budget", type=float, default=60.0)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    shutil.rmtree(args.workdir, ignore_errors=True)
    os.makedirs(args.workdir)
    script = os.path.join(args.workdir, "play.ks")
    play_script(args.script, script)
    with open(args.script) as f:
        first = f.readline().strip()
    if first.startswith("# flags:"):
        FLAGS.extend(first[len("# flags:"):].split())

    # A clean run gives the length of the sequence and shows the checks pass without a kill.
    start = time.monotonic()
    clean = os.path.join(args.workdir, "clean")
    killed, damaged, disagreements = kill_at_rename(args.keyhole, script, clean, 0)
    clean_seconds = time.monotonic() - start
    if killed or damaged or disagreements:
        print("clean run failed:", damaged, disagreements)
        return 1

    failures = []
    kills = {"rename": 0, "random": 0}
    deadline = time.monotonic() + args.budget
    rng = random.Random(19)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        # Every rename, until a run gets through without reaching the N-th one.
        n = 1
        while True:
            batch = [pool.submit(kill_at_rename, args.keyhole, script,
                                 os.path.join(args.workdir, f"rename{n + i}"), n + i) for i in range(args.jobs)]
            results = [f.result() for f in batch]
            for i, (was_killed, damaged, disagreements) in enumerate(results):
                if was_killed:
                    kills["rename"] += 1
                failures += [f"rename {n + i}: {m}" for m in damaged + disagreements]
            if not all(r[0] for r in results):
                break
            n += args.jobs
        # Random moments, within the time budget.
        pending = []
        for i in range(args.random):
            delay = rng.uniform(0.02, clean_seconds * 0.6)
            pending.append((i, delay, pool.submit(kill_at_random, args.keyhole, script,
                                                  os.path.join(args.workdir, f"random{i % (args.jobs * 2)}"),
                                                  delay)))
            if len(pending) >= args.jobs * 2:
                j, d, f = pending.pop(0)
                was_killed, damaged, disagreements = f.result()
                kills["random"] += was_killed
                failures += [f"random {j} ({d:.2f}s): {m}" for m in damaged + disagreements]
            if time.monotonic() > deadline:
                break
        for j, d, f in pending:
            was_killed, damaged, disagreements = f.result()
            kills["random"] += was_killed
            failures += [f"random {j} ({d:.2f}s): {m}" for m in damaged + disagreements]

    print(f"kill test: {kills['rename']} kills at save renames, {kills['random']} at random moments, "
          f"{len(failures)} damaged files or disagreements")
    for f in failures[:20]:
        print("  ", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
