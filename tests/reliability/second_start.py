#!/usr/bin/env python3
"""Second start: while one copy of the game runs on a data folder, another start on it (even with
--fresh-data) exits with status 3, says so in the player's language and leaves every file as it was;
once the first copy is killed, a start on the folder is not blocked.

Usage: second_start.py KEYHOLE WORKDIR"""
import hashlib
import os
import shutil
import signal
import subprocess
import sys
import time

ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
IN_USE = 3
# The stored language's line of the text table (German here), as the second start must show it.
GERMAN = "Das Spiel läuft bereits mit diesem Spielstand. Schließe zuerst das andere Fenster."


def snapshot(folder):
    files = {}
    for root, dirs, names in os.walk(folder):
        for name in dirs + names:
            path = os.path.join(root, name)
            st = os.lstat(path)
            digest = ""
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
            files[os.path.relpath(path, folder)] = (st.st_mode, st.st_size, st.st_mtime_ns, digest)
    return files


def main():
    keyhole, workdir = sys.argv[1], sys.argv[2]
    shutil.rmtree(workdir, ignore_errors=True)
    folder = os.path.join(workdir, "data")
    os.makedirs(folder)
    problems = []

    # A first run leaves a save in German.
    first = subprocess.run([keyhole, "--headless", "--data-dir", folder, "--language", "de", "--frames", "120"],
                           env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    if first.returncode != 0:
        problems.append(f"first run failed with {first.returncode}")

    # The copy that holds the folder: a long headless run, killed below.
    holder = subprocess.Popen([keyhole, "--headless", "--data-dir", folder, "--frames", "100000000"], env=ENV,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)  # past start-up: settings read, the lock taken
        # Stopped, it keeps its lock but writes nothing, so any change below is the second start's.
        holder.send_signal(signal.SIGSTOP)
        before = snapshot(folder)
        for extra in ([], ["--fresh-data"]):
            second = subprocess.run([keyhole, "--headless", "--data-dir", folder, "--frames", "30", *extra],
                                    env=ENV, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
            said = second.stderr.decode("utf-8", "replace")
            if second.returncode != IN_USE:
                problems.append(f"second start {extra} exited with {second.returncode}, expected {IN_USE}")
            if GERMAN not in said:
                problems.append(f"second start {extra} did not say so in German: {said!r}")
            after = snapshot(folder)
            if after != before:
                changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
                problems.append(f"second start {extra} changed the folder: {changed}")
    finally:
        holder.send_signal(signal.SIGKILL)
        holder.wait()

    # A killed run leaves nothing locked.
    third = subprocess.run([keyhole, "--headless", "--data-dir", folder, "--frames", "30"], env=ENV,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    if third.returncode != 0:
        problems.append(f"start after the killed run exited with {third.returncode}")

    for p in problems:
        print(p)
    print("second start:", "ok" if not problems else f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
