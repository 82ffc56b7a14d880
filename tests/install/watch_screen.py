#!/usr/bin/python3
"""Waits on what the X screen shows, and acts when it shows it.

    watch_screen.py window PATTERN SECONDS
        prints the id of a visible KORVEL window whose title (_NET_WM_NAME)
        matches the extended regular expression PATTERN, once there is one
    watch_screen.py size ID WIDTHxHEIGHT SECONDS
        waits until the window has that size
    watch_screen.py settle X Y W H SECONDS
        waits until the area settles on a picture: not black, and unchanged
        over STILL_FOR
    watch_screen.py act X Y W H SECONDS UNTIL XDOTOOL-ARGUMENTS...
        runs xdotool with the arguments each time the area settles on a
        picture it has not acted on before, until UNTIL holds: "dark" (the
        picture went dark, as the screen does when the game leaves it) or
        "exit:PID" (that process ended)

Each exits 0 once what it waits for is there, 1 when SECONDS pass first.

The install test plays the installed game by the keys and the pointer. A key
or a click only counts once the screen it is meant for takes input, which
is some time after its picture has come up; so an action is done on every
picture the screen settles on until its effect shows. One that came too soon
does nothing, and the picture that follows brings the next try; when no
other picture follows, the action is done again on the same one. No wait is a
guess at how long the game takes, which a busy machine may not keep. DISPLAY
names the screen.
"""
import os
import re
import subprocess
import sys
import time

from PIL import ImageChops, ImageDraw, ImageGrab, ImageStat

LOOK_EVERY = 0.1  # seconds between two looks at the screen
# A fade changes the picture every frame (20 a second); a picture unchanged
# for a second is at rest.
STILL_FOR = 1.0
# The game draws its own pointer, which sparkles over anything that can be
# clicked: this much of the picture around the pointer, on each side (the
# pointer at three times its size), is left out when pictures are compared.
POINTER_REACH = 64
# A picture whose mean brightness is this small a part of the brightest one
# acted on has gone dark.
DARK_PART = 1 / 8
# An action whose picture is still there, unchanged, this long after it was
# done did not take (it came before the screen took input, or the window
# had not yet caught up with a change of size), and is done again.
TRY_AGAIN_AFTER = 4.0


def run(*arguments):
    result = subprocess.run(arguments, capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
    return result.stdout if result.returncode == 0 else ""


def window_name(window):
    out = run("xprop", "-id", window, "-notype", "_NET_WM_NAME")
    found = re.match(r'^_NET_WM_NAME = "(.*)"$', out.strip())
    return found.group(1) if found else None


def find_window(pattern):
    # GTK sets no WM_NAME, which xdotool's --name reads, for a title the C
    # library cannot convert (as under a locale that is not installed), so
    # the title is read as the desktop reads it.
    for window in run("xdotool", "search", "--onlyvisible", "--classname", "^korvel").split():
        name = window_name(window)
        if name is not None and re.search(pattern, name):
            return window
    return None


def size_of(window):
    fields = dict(line.split("=", 1) for line in run("xdotool", "getwindowgeometry", "--shell", window).split() if "=" in line)
    return f"{fields.get('WIDTH')}x{fields.get('HEIGHT')}"


def grab(box):
    return ImageGrab.grab(bbox=box, xdisplay=os.environ.get("DISPLAY")).convert("RGB")


def pointer_in(box):
    """Where the pointer lies in the area."""
    fields = dict(line.split("=", 1) for line in run("xdotool", "getmouselocation", "--shell").split() if "=" in line)
    return int(fields.get("X", -1000)) - box[0], int(fields.get("Y", -1000)) - box[1]


def same(a, b, pointer):
    difference = ImageChops.difference(a, b)
    x, y = pointer
    ImageDraw.Draw(difference).rectangle((x - POINTER_REACH, y - POINTER_REACH, x + POINTER_REACH, y + POINTER_REACH), fill=0)
    return difference.getbbox() is None


def brightness(picture):
    return sum(ImageStat.Stat(picture).mean) / 3


def ended(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def watch(box, seconds, done=None, act=None):
    """Looks at the area until done(picture, pictures acted on) holds; on
    every settled picture not acted on yet, acts (when there is an action)
    or returns the picture."""
    deadline = time.monotonic() + seconds
    seen = []
    last, since = None, None
    acted_at = None
    pointer = pointer_in(box)
    while time.monotonic() < deadline:
        now = grab(box)
        if done and done(now, seen):
            return True
        if act is not None and seen and same(now, seen[-1], pointer) and time.monotonic() - acted_at >= TRY_AGAIN_AFTER:
            act()
            pointer = pointer_in(box)
            acted_at = time.monotonic()
            last, since = None, None
        elif now.getbbox() is None or any(same(now, b, pointer) for b in seen):
            last, since = None, None
        elif last is not None and same(now, last, pointer):
            if time.monotonic() - since >= STILL_FOR:
                if act is None:
                    return now
                act()
                pointer = pointer_in(box)
                acted_at = time.monotonic()
                seen.append(now)
                last, since = None, None
        else:
            last, since = now, time.monotonic()
        time.sleep(LOOK_EVERY)
    return None


def main(argv):
    if len(argv) >= 4 and argv[1] == "window":
        deadline = time.monotonic() + float(argv[3])
        while time.monotonic() < deadline:
            window = find_window(argv[2])
            if window:
                print(window)
                return 0
            time.sleep(LOOK_EVERY)
        return 1
    if len(argv) >= 5 and argv[1] == "size":
        deadline = time.monotonic() + float(argv[4])
        while time.monotonic() < deadline:
            if size_of(argv[2]) == argv[3]:
                return 0
            time.sleep(LOOK_EVERY)
        return 1
    if len(argv) < 7 or argv[1] not in ("settle", "act") or (argv[1] == "act" and len(argv) < 9):
        sys.stderr.write(__doc__)
        return 2
    x, y, w, h = (int(v) for v in argv[2:6])
    box = (x, y, x + w, y + h)
    seconds = float(argv[6])
    if argv[1] == "settle":
        return 0 if watch(box, seconds) is not None else 1
    until, action = argv[7], ["xdotool"] + argv[8:]
    if until == "dark":
        # Dark next to the brightest picture acted on.
        def done(now, seen):
            return bool(seen) and brightness(now) < max(brightness(b) for b in seen) * DARK_PART
    elif until.startswith("exit:"):
        pid = until[5:]

        def done(now, seen):
            return ended(pid)
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0 if watch(box, seconds, done=done, act=lambda: subprocess.run(action, check=False)) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
