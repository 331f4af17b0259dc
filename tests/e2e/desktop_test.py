#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The program on KDE's or GNOME's compositor, as a native Wayland client or
through XWayland: the main window, its frame included, lies within the screen
and covers it, below the top bar where GNOME's shell shows one, as the
compositor tells; Show Report opens the report with its
seven lines, the report closes as its close button closes it and opens again;
QUIT ends the program with status 0. Driven over the accessibility bus.

Usage: desktop_test.py kde|gnome|gnome-shell wayland|xwayland"""

import os
import re
import sys
import time

from desktop_session import COMPOSITORS, DesktopSession
from x11_session import PLOT_COLOUR, E2EFailure, main

REPORT_LINES = 7  # the fourth of them empty
SCREEN = (1280, 1024)
# The report's face: 4785 x 4455 twips.
REPORT_FACE = (319, 297)


def accessible(app, name):
    """The first object under app with that accessible name, or None."""
    if app is None:
        return None
    if app.name == name:
        return app
    for child in app:
        found = accessible(child, name)
        if found is not None:
            return found
    return None


def program_on_bus(desktop):
    desktop.clear_cache()
    return next((a for a in desktop if a is not None and a.name == "vornak"), None)


def report_lines(desktop):
    """The lines of the report's text, or None while no report is shown."""
    app = program_on_bus(desktop)
    for window in app or ():
        if window is not None and window.name == "Report" and window.childCount:
            text = window[0].name  # Label1's name is the text it shows
            return re.split(r"\r\n|\r|\n", text) if text else None
    return None


def press(s, desktop, name):
    button = s.wait_for(lambda: accessible(program_on_bus(desktop), name), f"the {name} button")
    button.queryAction().doAction(0)


def show_report(s, desktop, opened):
    press(s, desktop, "Show Report")
    lines = s.wait_for(lambda: report_lines(desktop), f"the report's text ({opened})")
    if len(lines) != REPORT_LINES or lines[3] != "":
        raise E2EFailure(f"the report ({opened}) has {len(lines)} lines, not {REPORT_LINES} "
                         f"with the fourth empty: {lines}")
    # Its text on the screen before the picture is taken.
    time.sleep(1)
    s.save_shot(f"report-{opened}")
    print(f"{opened}: {lines}")
    if not s.compositor.decorates and s.native:
        # Qt draws the title bar, and nothing round the report but what the
        # report draws itself.
        corner = outlined_face(s.screenshot(), REPORT_FACE)
        if corner is None:
            raise E2EFailure(f"no edge round the report's {REPORT_FACE[0]}x{REPORT_FACE[1]} "
                             f"face ({opened})")
        print(f"the report's edge at {corner}")


def outlined_face(shot, size):
    """The corner of a rectangle of that size outlined in one colour other
    than the face's grey around it, or None: the report's edge where nobody
    else frames it."""
    w, h = size
    for y in range(shot.height - h + 1):
        x = 0
        while x + w <= shot.width:
            colour = shot.pixel(x, y)
            run = 1
            while x + run < shot.width and shot.pixel(x + run, y) == colour:
                run += 1
            if run == w and colour != shot.pixel(x - 1, y) and all(
                    shot.pixel(x, y + i) == colour and shot.pixel(x + w - 1, y + i) == colour
                    for i in range(h)) and shot.row_is(y + h - 1, x, x + w, colour):
                return (x, y)
            x += run
    return None


def check_frame(s):
    width, height = SCREEN
    seen = {"frame": None, "area": None}

    def covers():
        # The compositor maximizes the window only after it has mapped it, and
        # may show it at another size first: wait for the frame to cover the
        # free area, and judge the last one seen if it never does.
        seen["frame"] = frame = s.compositor.frame("VORNAK")
        if frame is None:
            return False
        seen["area"] = s.compositor.work_area()
        return frame == seen["area"] and s.screenshot().find(PLOT_COLOUR) is not None

    try:
        s.wait_for(covers, "the main window to cover the screen")
    except E2EFailure:
        if seen["frame"] is None:
            raise
        x, y, w, h = seen["frame"]
        if x < 0 or y < 0 or x + w > width or y + h > height:
            raise E2EFailure(f"the main window's frame {w}x{h} at {x},{y} is not within the "
                             f"{width}x{height} screen")
        if seen["frame"] != seen["area"]:
            raise E2EFailure(f"the main window's frame {w}x{h} at {x},{y} does not cover the "
                             f"{width}x{height} screen's free area {seen['area']}")
        raise
    x, y, w, h = seen["frame"]
    print(f"main window frame: {w}x{h} at {x},{y}")
    s.save_shot("main")


def test(desktop_name, client):
    with DesktopSession(desktop_name, client, size=SCREEN) as s:
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = s.env["DBUS_SESSION_BUS_ADDRESS"]
        import pyatspi  # connects to the bus named above

        desktop = pyatspi.Registry.getDesktop(0)
        check_frame(s)
        show_report(s, desktop, "opened")
        s.compositor.close("Report")
        s.wait_for(lambda: report_lines(desktop) is None, "the report to close")
        show_report(s, desktop, "reopened")
        press(s, desktop, "QUIT")
        try:
            status = s.app.wait(timeout=20)
        except Exception:
            raise E2EFailure("the program did not end on QUIT")
        if status != 0:
            raise E2EFailure(f"the program ended with status {status} on QUIT")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in COMPOSITORS or \
            sys.argv[2] not in ("wayland", "xwayland"):
        raise SystemExit(__doc__)
    sys.exit(main(lambda: test(sys.argv[1], sys.argv[2])))
