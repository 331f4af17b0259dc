#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The main window covers the screen and the panel sits where the start-up
puts it: centred across the screen, a third of the spare height down. Read
from the window system (the window's geometry) and from the screen itself
(the panel's border line and the plot's edges on a root screenshot)."""

import sys

from x11_session import PLOT_COLOUR, E2EFailure, Session, main

# A screen with room around the panel and the smallest one that still shows
# it whole with a margin on every side.
SCREENS = ((1280, 1024), (960, 720))


def check(ok, message):
    if not ok:
        raise E2EFailure(message)


def check_screen(width, height):
    with Session(f"window-place-{width}x{height}", size=(width, height)) as s:
        frame = s.frame_geometry()
        check(frame == (0, 0, width, height),
              f"the window is at {frame}, not covering the {width}x{height} screen")

        panel = s.layout.rect("Frame3")
        x, y = s.client_geometry()[:2]
        want = (x + (width - 800) // 2, y + (height - 600) // 3)
        check((panel.w, panel.h) == (800, 600), f"the design's panel is {panel}, not 800x600")
        check((panel.x, panel.y) == want, f"the layout puts the panel at {panel}, want {want}")

        shot = s.screenshot()
        face = shot.pixel(panel.x - 1, panel.y - 1)
        # The window's face colour up to the screen's corners: nothing of the
        # root window shows.
        for corner in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
            check(shot.pixel(*corner) == face,
                  f"the screen's corner {corner} shows {shot.pixel(*corner)}, not the window {face}")
        # The panel's border line starts exactly at its corner: the row above
        # it and the column left of it are the bare face.
        line = shot.pixel(panel.x, panel.y)
        check(line != face, f"no border line at the panel's corner {panel.x},{panel.y}")
        check(shot.row_is(panel.y, panel.x, panel.x + panel.w - 2, line),
              f"the panel's top border is not one line along row {panel.y}")
        check(shot.row_is(panel.y - 1, panel.x - 1, panel.x + panel.w, face),
              f"something above the panel's top border on row {panel.y - 1}")
        image = s.layout.rect("Image1")  # the diagram lies over the left border
        border_rows = [row for row in range(panel.y, panel.y + panel.h - 2)
                       if not image.y <= row < image.y + image.h]
        check(all(shot.pixel(panel.x, row) == line for row in border_rows),
              f"the panel's left border is not one line along column {panel.x}")
        check(all(shot.pixel(panel.x - 1, row) == face for row in range(panel.y, panel.y + panel.h)),
              f"something left of the panel's left border in column {panel.x - 1}")

        # The plot, placed by the panel, fills exactly its area inside its border.
        a = s.layout.plot_area()
        inside = ((a.x, a.y), (a.x + a.w - 1, a.y), (a.x, a.y + a.h - 1),
                  (a.x + a.w - 1, a.y + a.h - 1))
        outside = ((a.x - 1, a.y), (a.x, a.y - 1), (a.x + a.w, a.y + a.h - 1),
                   (a.x + a.w - 1, a.y + a.h))
        for p in inside:
            check(shot.pixel(*p) == PLOT_COLOUR, f"the plot's corner {p} shows {shot.pixel(*p)}")
        for p in outside:
            check(shot.pixel(*p) != PLOT_COLOUR, f"the plot reaches beyond its area at {p}")


def test():
    for width, height in SCREENS:
        check_screen(width, height)


if __name__ == "__main__":
    sys.exit(main(test))
