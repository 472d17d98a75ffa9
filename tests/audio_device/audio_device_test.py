#!/usr/bin/env python3
"""Plays the real game headless through the real audio backend on SDL's disk driver and reads
back the samples the device was given (16-bit stereo at 44100 Hz, the format the game opens).

usage: audio_device_test.py KEYHOLE OUT_DIR

Launches music.1.ks to music.4.ks on one data folder; the device keeps step with the frames, so
the recording is the same on any machine. The game logs each sound's start with its frame; the
recording is measured against those frames. A "twin" launch runs a script only up to its line
marked "# measured": the first sample where the two recordings differ is where that line's
sound begins. Thresholds (levels as a fraction of full scale) come from measured levels: the
music's quietest half second is about 0.06 RMS, and silence is exactly zero.
"""
import array
import math
import os
import re
import shutil
import subprocess
import sys

RATE = 44100
FRAME = RATE / 60  # samples per frame
BUFFER = 1024  # samples the device mixes at a time
SILENCE_PEAK = 16 / 32768  # near-silence: no sample louder than this
MUSIC_RMS = 0.01  # music: every half second at least this loud
SAME_TRACK = 0.9  # correlation above this: the same music at the same place
LAG_FRAMES = 2  # a sound starts within this many frames after the frame that asked for it
HERE = os.path.dirname(os.path.abspath(__file__))

failures = []


def check(ok, message):
    print(("ok:   " if ok else "FAIL: ") + message)
    if not ok:
        failures.append(message)


class Recording:
    def __init__(self, raw_path, log):
        if not os.path.exists(raw_path):
            sys.exit(f"the audio device was never opened: SDL's disk driver wrote no {raw_path}")
        data = open(raw_path, "rb").read()
        if len(data) % 4:
            sys.exit(f"{raw_path}: {len(data)} bytes is not whole 16-bit stereo frames")
        self.samples = array.array("h")
        self.samples.frombytes(data)
        if sys.byteorder != "little":
            self.samples.byteswap()
        self.frames = len(self.samples) // 2
        self.starts = [(int(f), clip, int(s)) for f, clip, s in
                       re.findall(r"audio: frame (\d+): '([^']+)' starts at sample (\d+)", log)]
        mixed = re.search(r"audio: (\d+) samples at (\d+) Hz mixed, (\d+) frames", log)
        if not mixed or int(mixed.group(2)) != RATE:
            sys.exit("the game did not report mixing at 44100 Hz in step with its frames:\n" + log[-3000:])
        self.game_frames = int(mixed.group(3))
        # Silent buffers the device wrote before it kept step: the first sound tells how many.
        self.offset = 0
        if self.starts:
            first = self.first_loud(0)
            if first is not None:
                self.offset = (first - self.starts[0][2]) // BUFFER * BUFFER

    def paced_end(self):
        """The end of the game's last frame. Past it the game is closing and the device no longer
        waits for frames: it writes silence for as long as the shutdown takes on this machine."""
        return min(self.frames, self.frame_start(self.game_frames + 1))

    def frame_start(self, frame):
        """Where the device starts the sound of `frame` at the earliest, in the recording."""
        return self.offset + int((frame - 1) * FRAME)

    def segment(self, begin, end):
        begin, end = max(0, begin), min(self.frames, end)
        return self.samples[2 * begin:2 * max(begin, end)]

    def peak(self, begin, end):
        seg = self.segment(begin, end)
        return max(max(seg), -min(seg)) / 32768 if seg else 0.0

    def rms(self, begin, end):
        seg = self.segment(begin, end)
        return math.sqrt(sum(v * v for v in seg) / len(seg)) / 32768 if seg else 0.0

    def quietest_half_second(self, begin, end):
        step = RATE // 2
        levels = [self.rms(b, b + step) for b in range(begin, end - step + 1, step)]
        return min(levels) if levels else 0.0

    def first_loud(self, begin):
        limit = SILENCE_PEAK * 32768
        for b in range(begin, self.frames, BUFFER):
            seg = self.segment(b, b + BUFFER)
            if max(seg) > limit or -min(seg) > limit:
                for i in range(0, len(seg), 2):
                    if abs(seg[i]) > limit or abs(seg[i + 1]) > limit:
                        return b + i // 2
        return None

    def mono(self, begin, seconds):
        seg = self.segment(begin, begin + int(seconds * RATE))
        return [seg[i] + seg[i + 1] for i in range(0, len(seg) - 1, 8)]  # every 4th frame

    def starts_of(self, clip):
        return [(f, s) for f, c, s in self.starts if c == clip]


def correlation(a, b):
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    energy = math.sqrt(sum(x * x for x in a) * sum(y * y for y in b))
    return sum(x * y for x, y in zip(a, b)) / energy if energy else 0.0


def first_difference(main, twin):
    """First device sample (from each one's offset) where two recordings differ."""
    a, b = main.offset, twin.offset
    length = min(main.frames - a, twin.frames - b)
    for chunk in range(0, length, BUFFER):
        n = min(BUFFER, length - chunk)
        x, y = main.segment(a + chunk, a + chunk + n), twin.segment(b + chunk, b + chunk + n)
        if x != y:
            for i in range(0, len(x)):
                if x[i] != y[i]:
                    return chunk + i // 2
    return None


def script_flags(script):
    first = open(script, encoding="utf-8").readline()
    return first[len("# flags:"):].split() if first.startswith("# flags:") else []


def launch(keyhole, script, data_dir, raw, fresh):
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw, SDL_DISKAUDIODELAY="0")
    args = [keyhole, "--headless", "--audio", "mixer", "--data-dir", data_dir]
    args += ["--fresh-data"] if fresh else []
    args += script_flags(script) + ["--script", script]
    run = subprocess.run(args, env=env, capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit(f"{os.path.basename(script)} failed ({run.returncode}):\n{run.stderr[-4000:]}")
    return Recording(raw, run.stderr)


def twin_script(script, out_dir):
    """The script up to its measured line, then the same game time without that line."""
    lines = open(script, encoding="utf-8").read().splitlines()
    cut = next(i for i, line in enumerate(lines) if line.rstrip().endswith("# measured"))
    twin = os.path.join(out_dir, "twin-" + os.path.basename(script))
    with open(twin, "w", encoding="utf-8") as f:
        f.write("\n".join(lines[:cut] + ["wait 3"]) + "\n")
    return twin


def main():
    keyhole, out_dir = sys.argv[1], sys.argv[2]
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    data = os.path.join(out_dir, "data")
    script = {n: os.path.join(HERE, f"music.{n}.ks") for n in (1, 2, 3, 4)}
    raw = lambda name: os.path.join(out_dir, name + ".raw")

    # ---- launch 1: the title's music, a click over it, chapter 1 ----
    one = launch(keyhole, script[1], data, raw("launch1"), True)
    one_twin = launch(keyhole, twin_script(script[1], out_dir), os.path.join(out_dir, "data-twin1"),
                      raw("twin1"), True)
    title = one.starts_of("bgm1")
    check(bool(title) and one.starts[0][1] == "bgm1", f"launch 1: the first sound is the title's music {one.starts[:1]}")
    title_frame, title_sample = title[0]
    music_at = one.offset + title_sample
    lead = one.peak(0, music_at)
    check(lead <= SILENCE_PEAK, f"launch 1: silent before the title's music (peak {lead:.6f} over "
                                f"{music_at} samples, frame {title_frame} starts it)")
    level = one.quietest_half_second(music_at, music_at + 2 * RATE)
    check(level >= MUSIC_RMS, f"launch 1: the title's music plays (quietest half second {level:.4f} RMS)")

    clicks = one.starts_of("button")
    click_frame = clicks[0][0]
    onset = first_difference(one, one_twin)
    check(onset is not None, "launch 1: the click changes the recording")
    lag = (onset - (one.frame_start(click_frame) - one.offset)) / FRAME
    check(0 <= lag <= LAG_FRAMES, f"launch 1: the click pressed in frame {click_frame} sounds {lag:.2f} frames "
                                  f"after that frame began ({lag * 1000 / 60:.1f} ms)")
    click_peak = one.peak(one.offset + onset, one.offset + onset + RATE // 10)
    print(f"      the click over the music peaks at {click_peak:.3f}")

    entry_frame = clicks[-1][0]  # the play button: chapter 1 opens
    entry = one.frame_start(entry_frame)
    check(len(title) == 1, f"launch 1: chapter 1 keeps the title's music running ({len(title)} start(s) of bgm1)")
    level = one.quietest_half_second(music_at, one.paced_end())
    check(level >= MUSIC_RMS, f"launch 1: the music never drops out, through chapter 1's opening "
                              f"(quietest half second {level:.4f} RMS)")
    opening = one.mono(music_at, 1.0)
    restart = max(correlation(opening, one.mono(b, 1.0)) for b in range(entry, entry + 3 * RATE, BUFFER))
    check(restart < SAME_TRACK, f"launch 1: chapter 1 does not restart the music "
                                f"(best match with the music's first second: {restart:.3f})")

    # ---- launch 2: chapter 2's music replaces the title's ----
    shutil.copytree(data, os.path.join(out_dir, "data-twin2"))
    two = launch(keyhole, script[2], data, raw("launch2"), False)
    two_twin = launch(keyhole, twin_script(script[2], out_dir), os.path.join(out_dir, "data-twin2"),
                      raw("twin2"), False)
    chapter = two.starts_of("bgm2")
    check(len(chapter) == 1, f"launch 2: chapter 2 starts its own music {chapter}")
    frame2, sample2 = chapter[0]
    at = two.offset + sample2
    level = two.quietest_half_second(at, at + 2 * RATE)
    check(level >= MUSIC_RMS, f"launch 2: chapter 2's music plays (quietest half second {level:.4f} RMS)")
    went_on = correlation(two.mono(at, 1.0), two_twin.mono(two_twin.offset + sample2, 1.0))
    title_two = two.offset + two.starts_of("bgm1")[0][1]
    restarted = correlation(two.mono(at, 1.0), two.mono(title_two, 1.0))
    check(max(went_on, restarted) < SAME_TRACK / 2,
          f"launch 2: from frame {frame2} a different track (match with the title's music going on: "
          f"{went_on:.3f}, from its start: {restarted:.3f})")
    before = two.quietest_half_second(title_two, at - RATE // 2)
    check(before >= MUSIC_RMS, f"launch 2: the title's music up to then ({before:.4f} RMS)")

    # ---- launch 3: sound switched off in the settings ----
    three = launch(keyhole, script[3], data, raw("launch3"), False)
    settings_frame = three.starts_of("button")[-1][0]
    switch = three.frame_start(settings_frame + 30)  # "wait 0.5", then the switch
    playing = three.quietest_half_second(three.offset + three.starts[0][2], three.frame_start(settings_frame))
    check(playing >= MUSIC_RMS, f"launch 3: music until the switch ({playing:.4f} RMS)")
    after = three.peak(switch + int(LAG_FRAMES * FRAME), three.frames)
    check(after <= SILENCE_PEAK, f"launch 3: silent from {LAG_FRAMES} frames after the switch (peak {after:.6f})")

    # ---- launch 4: still off after the relaunch, until switched on again ----
    four = launch(keyhole, script[4], data, raw("launch4"), False)
    on = four.starts_of("bgm1")
    check(len(on) == 1, f"launch 4: the only music is the one switched on {on}")
    on_frame, on_sample = on[0]
    quiet_end = four.offset + on_sample
    quiet = four.peak(0, quiet_end)
    check(quiet <= SILENCE_PEAK and quiet_end >= (on_frame - 1) * FRAME,
          f"launch 4: silent for the {quiet_end / RATE:.2f} s before sound is switched on in frame {on_frame} "
          f"(peak {quiet:.6f})")
    level = four.quietest_half_second(quiet_end, quiet_end + int(1.5 * RATE))
    check(level >= MUSIC_RMS, f"launch 4: switched on, the music plays ({level:.4f} RMS)")

    # ---- no device at all: one warning, and the game plays on silently ----
    env = dict(os.environ, SDL_AUDIODRIVER="no-such-driver")
    run = subprocess.run([keyhole, "--headless", "--audio", "mixer", "--frames", "120", "--sdk", "auto",
                          "--data-dir", os.path.join(out_dir, "data-nodevice"), "--fresh-data"],
                         env=env, capture_output=True, text=True, timeout=600)
    warnings = [line for line in run.stderr.splitlines() if line.startswith("[warning] Audio:")]
    check(run.returncode == 0 and len(warnings) == 1 and "playing silently" in warnings[0],
          f"no audio device: the game runs on (exit {run.returncode}) with one warning {warnings}")

    if failures:
        sys.exit(f"{len(failures)} check(s) failed")


if __name__ == "__main__":
    main()
