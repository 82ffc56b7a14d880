#!/usr/bin/python3
"""Waits until a part of the X screen shows a settled picture.

    window_settle.py grab  X Y W H FILE
        saves what the area shows now (a PNG), to compare against later
    window_settle.py settle X Y W H SECONDS [FILE]
        waits until the area shows something other than black, other than
        FILE's picture when one is given, and the same picture for STILL_FOR
        seconds; exit 0 then, 1 when SECONDS pass first

The install test plays the game by the pointer and the keys; this lets it wait
for a fade to end, or for a key to have taken the game somewhere, instead of
sleeping for a time that a busy machine may not keep. DISPLAY names the screen.
"""
import os
import sys
import time

from PIL import Image, ImageChops, ImageGrab

GRAB_EVERY = 0.1  # seconds
# A fade changes the picture every frame (20 a second); a second without a
# change is a picture at rest, even on a busy machine.
STILL_FOR = 1.0


def grab(box):
    return ImageGrab.grab(bbox=box, xdisplay=os.environ.get("DISPLAY")).convert("RGB")


def same(a, b):
    return ImageChops.difference(a, b).getbbox() is None


def settle(box, seconds, before):
    deadline = time.monotonic() + seconds
    last, since = None, None
    while time.monotonic() < deadline:
        now = grab(box)
        blank = now.getbbox() is None  # every pixel black
        if blank or (before is not None and same(now, before)):
            last, since = None, None
        elif last is not None and same(now, last):
            if time.monotonic() - since >= STILL_FOR:
                return True
        else:
            last, since = now, time.monotonic()
        time.sleep(GRAB_EVERY)
    return False


def main(argv):
    if len(argv) < 6 or argv[1] not in ("grab", "settle"):
        sys.stderr.write(__doc__)
        return 2
    x, y, w, h = (int(v) for v in argv[2:6])
    box = (x, y, x + w, y + h)
    if argv[1] == "grab":
        grab(box).save(argv[6])
        return 0
    before = Image.open(argv[7]).convert("RGB") if len(argv) > 7 else None
    return 0 if settle(box, float(argv[6]), before) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
