#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Digits typed on the numeric keypad (NumLock on) into the height box move
the ball marker to the typed height at once; the same digits on the main
row of the keyboard do not. Real key codes from the server's key map go
through the X server; the marker, a black disc about 7 px across at the
plot's left edge, is looked for on a root screenshot."""

import sys

from x11_session import LABEL_COLOUR, E2EFailure, Rect, Session, is_dark, main


def marker_box(s, height_m):
    """Where the marker's disc lies for a release height: its top-left corner
    on the point (0, h) of the plot, its size the design's."""
    x, y = s.layout.plot_pixel(0, height_m)
    size = s.layout.rect("Shape1")
    return Rect(x, y, size.w, size.h)


def marker_at(s, height_m):
    """True when the screen shows the disc at that height and no other dark
    pixel in the plot's left strip, where the marker of a preview lies."""
    shot = s.screenshot()
    box = marker_box(s, height_m)
    area = s.layout.plot_area()
    strip = Rect(area.x, area.y, box.w, area.h)
    dark_in_box = shot.count(box, is_dark)
    return dark_in_box >= box.w * box.h // 2 and shot.count(strip, is_dark) == dark_in_box


def no_marker(s):
    area = s.layout.plot_area()
    strip = Rect(area.x, area.y, s.layout.rect("Shape1").w, area.h)
    return s.screenshot().count(strip, is_dark) == 0


def readout_shown(s):
    """True when the pointer readout is on screen, in its own colour."""
    label6 = s.layout.rect("Label6")  # same size wherever it is
    area = s.layout.plot_area()
    shot = s.screenshot()
    return any(shot.pixel(x, y) == LABEL_COLOUR
               for y in range(area.y, area.y + area.h // 2)
               for x in range(area.x + area.w // 2, area.x + area.w - label6.w))


def test():
    with Session("keypad-preview") as s:
        s.numlock_on()
        if not no_marker(s):
            raise E2EFailure("a marker on the plot before anything was typed")

        # Main-row digits: the box takes them, the marker stays hidden.
        s.click("Text4")
        s.press_keys("1", "2")
        # The readout appears on a left press in the plot. Events are handled
        # in order, so once it shows, both digits have been handled too.
        x, y = s.layout.plot_pixel(30, 25)
        s.xdotool("mousemove", x, y, "mousedown", 1)
        s.wait_for(lambda: readout_shown(s), "the pointer readout")
        s.xdotool("mouseup", 1)
        if not no_marker(s):
            raise E2EFailure("main-row digits moved the marker")

        # The same digits on the keypad, after the text is selected: each one
        # puts the marker at the height the box then reads.
        s.click("Text4")
        s.xdotool("key", "ctrl+a")
        s.press_keys("KP_1")
        s.wait_for(lambda: marker_at(s, 1), "the marker at 1 m after keypad 1")
        s.press_keys("KP_2")
        s.wait_for(lambda: marker_at(s, 12), "the marker at 12 m after keypad 2")


if __name__ == "__main__":
    sys.exit(main(test))
