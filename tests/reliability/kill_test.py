#!/usr/bin/env python3
"""Kill test: the real game plays the whole chapter-1 sequence (every launch NAME.1.ks, NAME.2.ks,
... of the script's chain, each from the folder the launches before it left) and is killed at every
save rename of every launch and at random moments. After each kill the game is started again on the
same folder (it rolls a left journal forward and removes stale temporaries), then every save file
must parse and the chapter's flags and bag must agree.

Usage: kill_test.py KEYHOLE SCRIPT WORKDIR [--random N] [--budget SECONDS] [--jobs J]
SCRIPT is the chain's first launch (NAME.1.ks); a script outside a chain is played alone."""
import argparse
import concurrent.futures
import glob
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import save_check  # noqa: E402

ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


class Launch:
    def __init__(self, source, workdir, index):
        self.source = source
        self.script = os.path.join(workdir, f"play{index}.ks")
        self.snapshot = os.path.join(workdir, f"before{index}")
        self.flags = ["--headless"]  # plus the "# flags:" line of the script
        self.seconds = 0.0
        with open(source) as f:
            first = f.readline().strip()
        if first.startswith("# flags:"):
            self.flags += first[len("# flags:"):].split()
        play_script(source, self.script)


def chain_of(script):
    """The launches of the script's chain in order (NAME.1.ks, NAME.2.ks, ...), or the script alone."""
    match = re.match(r"^(.+)\.[0-9]+\.ks$", script)
    if not match:
        return [script]
    launches = []
    for path in glob.glob(glob.escape(match.group(1)) + ".*.ks"):
        number = re.fullmatch(re.escape(match.group(1)) + r"\.([0-9]+)\.ks", path)
        if number:
            launches.append((int(number.group(1)), path))
    return [path for _, path in sorted(launches)]


def play_script(source, target):
    # Only the actions: after a crash the checks of the original would not hold.
    with open(source) as f, open(target, "w") as out:
        for line in f:
            word = line.strip().split(" ")[0]
            if word.startswith("expect-") or word in ("screenshot", "log-contains", "dump"):
                continue
            out.write(line)


def start_from(launch, folder):
    shutil.rmtree(folder, ignore_errors=True)
    if os.path.exists(launch.snapshot):
        shutil.copytree(launch.snapshot, folder, symlinks=True)
    else:
        os.makedirs(folder)


def relaunch_and_check(keyhole, launch, folder):
    run = subprocess.run([keyhole, *launch.flags, "--data-dir", folder, "--frames", "3"], env=ENV,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    damaged, disagreements, _ = save_check.check(folder)
    if run.returncode != 0:
        disagreements.append(f"relaunch failed with {run.returncode}")
    if os.path.exists(os.path.join(folder, "SaveJournal")):
        disagreements.append("journal still there after the relaunch")
    stale = [n for n in os.listdir(folder) if n.endswith(".tmp")]
    if stale:
        disagreements.append(f"temporaries left after the relaunch: {stale}")
    return damaged, disagreements


def kill_at_rename(keyhole, launch, folder, n):
    start_from(launch, folder)
    env = dict(ENV, KEYHOLE_KILL_AT_RENAME=str(n))
    run = subprocess.run([keyhole, *launch.flags, "--data-dir", folder, "--script", launch.script], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    killed = run.returncode == -signal.SIGKILL
    return (killed, *relaunch_and_check(keyhole, launch, folder))


def kill_at_random(keyhole, launch, folder, delay):
    start_from(launch, folder)
    proc = subprocess.Popen([keyhole, *launch.flags, "--data-dir", folder, "--script", launch.script], env=ENV,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        proc.wait(timeout=delay)
        killed = False
    except subprocess.TimeoutExpired:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        killed = True
    return (killed, *relaunch_and_check(keyhole, launch, folder))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("keyhole")
    parser.add_argument("script")
    parser.add_argument("workdir")
    parser.add_argument("--random", type=int, default=300)
    parser.add_argument("--budget", type=float, default=60.0)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    # The budget holds for the whole test, the clean run included.
    deadline = time.monotonic() + args.budget
    shutil.rmtree(args.workdir, ignore_errors=True)
    os.makedirs(args.workdir)
    launches = [Launch(source, args.workdir, i + 1) for i, source in enumerate(chain_of(args.script))]

    # A clean run of the whole sequence leaves the folder each launch starts from, gives each
    # launch's length and shows the checks pass without a kill.
    clean = os.path.join(args.workdir, "clean")
    os.makedirs(clean)
    for launch in launches:
        shutil.copytree(clean, launch.snapshot, symlinks=True)
        start = time.monotonic()
        run = subprocess.run([args.keyhole, *launch.flags, "--data-dir", clean, "--script", launch.script],
                             env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        launch.seconds = time.monotonic() - start
        damaged, disagreements, _ = save_check.check(clean)
        if run.returncode != 0 or damaged or disagreements:
            print(f"clean run of {os.path.basename(launch.source)} failed ({run.returncode}):", damaged,
                  disagreements)
            return 1

    failures = []
    kills = {"rename": 0, "random": 0}
    per_launch = {}
    rng = random.Random(19)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        # Every rename of every launch, until a run of that launch gets through without reaching it.
        for k, launch in enumerate(launches):
            name = os.path.basename(launch.source)
            per_launch[name] = 0
            n = 1
            while True:
                batch = [pool.submit(kill_at_rename, args.keyhole, launch,
                                     os.path.join(args.workdir, f"rename{i}"), n + i) for i in range(args.jobs)]
                results = [f.result() for f in batch]
                for i, (was_killed, damaged, disagreements) in enumerate(results):
                    if was_killed:
                        kills["rename"] += 1
                        per_launch[name] += 1
                    failures += [f"{name} rename {n + i}: {m}" for m in damaged + disagreements]
                if not all(r[0] for r in results):
                    break
                n += args.jobs
        # Random moments in random launches, weighted by their length, within the time budget.
        pending = []
        weights = [launch.seconds for launch in launches]
        for i in range(args.random):
            launch = rng.choices(launches, weights)[0]
            if time.monotonic() + launch.seconds > deadline:
                break  # a kill started now would end past the budget
            delay = rng.uniform(0.02, launch.seconds * 0.9)
            label = f"{os.path.basename(launch.source)} random {i} ({delay:.2f}s)"
            pending.append((label, pool.submit(kill_at_random, args.keyhole, launch,
                                               os.path.join(args.workdir, f"random{i % (args.jobs * 2)}"),
                                               delay)))
            if len(pending) >= args.jobs * 2:
                label, f = pending.pop(0)
                was_killed, damaged, disagreements = f.result()
                kills["random"] += was_killed
                failures += [f"{label}: {m}" for m in damaged + disagreements]
            if time.monotonic() > deadline:
                break
        for label, f in pending:
            was_killed, damaged, disagreements = f.result()
            kills["random"] += was_killed
            failures += [f"{label}: {m}" for m in damaged + disagreements]

    print(f"kill test over {len(launches)} launches: {kills['rename']} kills at save renames "
          f"({', '.join(f'{k} {v}' for k, v in per_launch.items())}), {kills['random']} at random moments, "
          f"{len(failures)} damaged files or disagreements")
    for f in failures[:20]:
        print("  ", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
