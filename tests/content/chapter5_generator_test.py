#!/usr/bin/env python3
"""Chapter 5's templates are written by tools/content/make_chapter5.py. Runs it into a folder of
the build tree and fails, showing the difference, when its output is not byte for byte the JSON
that ships: an edit made to the JSON alone would be lost at the generator's next run.
Usage: chapter5_generator_test.py SOURCE_DIR OUT_DIR"""
import difflib
import os
import subprocess
import sys

FILES = ["Mission5", "Anim4", "Anim5", "AnimClip_Anim4", "AnimClip_Anim5"]


def main():
    source, out = sys.argv[1], sys.argv[2]
    generator = os.path.join(source, "tools", "content", "make_chapter5.py")
    subprocess.run([sys.executable, generator, "--out", out], check=True)
    failed = False
    for name in FILES:
        shipped_path = os.path.join(source, "content", "prefabs", name + ".json")
        made_path = os.path.join(out, name + ".json")
        with open(shipped_path, encoding="utf-8") as f:
            shipped = f.read()
        with open(made_path, encoding="utf-8") as f:
            made = f.read()
        if shipped == made:
            continue
        failed = True
        print("content/prefabs/%s.json differs from what make_chapter5.py writes:" % name)
        sys.stdout.writelines(difflib.unified_diff(shipped.splitlines(True), made.splitlines(True),
                                                   "shipped/" + name + ".json", "generated/" + name + ".json"))
    if failed:
        print("Edit tools/content/make_chapter5.py and run it again, or mend the shipped JSON.")
        return 1
    print("make_chapter5.py reproduces the %d shipped files" % len(FILES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
