#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Under a window manager the main window, frame included, lies within the
screen and covers it, and the report window gets a frame and a place from
the window manager, over the main window. The report's text must be on the
screen at once: the first time, and again after the user has closed the
window and asked for the report anew. QUIT then ends the program with status
0. The report is read from the screen (one GetImage of the root window), not
from the window's own contents.

The small window managers (openbox, fluxbox) take the size and place the
program gives its frame; the big desktops' ones (KWin, mutter) maximize the
window instead. Either way the frame is the screen.

Usage: report_under_wm_test.py WINDOW_MANAGER (a name in WINDOW_MANAGERS)"""

import re
import subprocess
import sys
import time

from x11_session import WINDOW_MANAGERS, E2EFailure, Rect, Session, is_dark, main

# Label1 of the report window, in its client area: 240, 240 twips from the
# corner, 4335 x 3975 twips.
LABEL = (16, 16, 289, 265)
# Seven lines, the fourth of them empty.
TEXT_LINES = 6
QUIT_DEADLINE = 20.0  # s: the program is idle, so this only allows for a loaded machine


def report_window(s):
    """The report window's id, or None while none is shown."""
    # xdotool exits 1 when nothing matches: no failure here.
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Report$"],
                         env=s.env, capture_output=True, text=True).stdout.split()
    return ids[0] if ids else None


def client_rect(s, window):
    info = s.run("xwininfo", "-id", window)

    def field(label):
        return int(re.search(label + r":\s+(-?\d+)", info).group(1))

    return Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))


def text_bands(shot, rect):
    """The runs of pixel rows in rect that hold dark pixels: one per line of
    text. A window drawn black is one band from top to bottom."""
    bands, inside = 0, False
    for y in range(rect.y, rect.y + rect.h):
        dark = any(is_dark(shot.pixel(x, y)) for x in range(rect.x, rect.x + rect.w))
        bands += dark and not inside
        inside = dark
    return bands


def check_frame(s):
    width, height = s.size
    x, y, w, h = frame = s.frame_geometry()
    print(f"main window frame: {w}x{h} at {x},{y}")
    if x < 0 or y < 0 or x + w > width or y + h > height:
        raise E2EFailure(f"the main window's frame {frame} is not within the {width}x{height} "
                         f"screen")
    if frame != (0, 0, width, height):
        raise E2EFailure(f"the main window's frame {frame} does not cover the {width}x{height} "
                         f"screen")


def show_report(s, opened):
    """Clicks Show Report and waits for the report's text on the screen."""
    clicked = time.monotonic()
    s.click("Command4")
    window = s.wait_for(lambda: report_window(s), f"the report window ({opened})")

    def lines_on_screen():
        client = client_rect(s, window)
        label = Rect(client.x + LABEL[0], client.y + LABEL[1], LABEL[2], LABEL[3])
        on_screen = Rect(max(label.x, 0), max(label.y, 0), label.w, label.h)
        return text_bands(s.screenshot(), on_screen) == TEXT_LINES

    s.wait_for(lines_on_screen, f"the report's {TEXT_LINES} lines of text on the screen ({opened})")
    print(f"{opened}: the report's text was on the screen after "
          f"{time.monotonic() - clicked:.2f} s")
    return window


def test(wm):
    with Session(f"report-under-{wm}", wm=wm) as s:
        check_frame(s)
        window = show_report(s, "first open")
        # What the frame's close button does: the window manager asks the
        # window to close, and the program deletes it.
        s.run("wmctrl", "-i", "-c", window)
        s.wait_for(lambda: report_window(s) is None, "the report window to close")
        s.focus_window()
        show_report(s, "reopened")
        s.focus_window()
        s.click("Command3")
        ended = s.wait_for_exit(QUIT_DEADLINE)
        if ended is None:
            raise E2EFailure("the program did not end on QUIT")
        if ended[0] != 0:
            raise E2EFailure(f"the program ended with status {ended[0]} on QUIT: "
                             f"{s.program_output()}")


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in WINDOW_MANAGERS:
        raise SystemExit(__doc__)
    sys.exit(main(lambda: test(sys.argv[1])))
