#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""RESET clicked while the ball is in the air clears the plot there and then:
the dots of the earlier throw are gone from the screen while the flight still
runs, and the plot shows its bare background (red 255, green 255, blue 200).

A flight lasts half a second at most here, less than a screenshot may take
on a busy machine, so GO is clicked again every tenth of a second: each
click starts the throw afresh inside the running one, and the ball stays in
the air for as long as the clicks go on. The program's CPU time, rising
around the screenshot, shows that it was still flying."""

import subprocess
import sys

from x11_session import LABEL_COLOUR, PLOT_COLOUR, E2EFailure, Session, count_dots, main

LANDING_THROW = ("18", "0", "45", "1")  # dots from one side of the plot to the other
LONG_THROW = ("0", "0", "0", "1000000")  # out of sight above the plot, never lands here
KEEP_FLYING_CLICKS = 300  # GO every 0.1 s: half a minute at most, ended when done


def stray_pixels(shot, area, label5):
    """Pixels of the plot that are not its bare background: dots, the marker."""
    stray = []
    for y in range(area.y, area.y + area.h):
        if shot.row_is(y, area.x, area.x + area.w, PLOT_COLOUR):
            continue
        for x in range(area.x, area.x + area.w):
            in_label5 = label5.x <= x < label5.x + label5.w and label5.y <= y < label5.y + label5.h
            if shot.pixel(x, y) != (LABEL_COLOUR if in_label5 else PLOT_COLOUR):
                stray.append((x, y))
    return stray


def test():
    with Session("reset-mid-flight") as s:
        area = s.layout.plot_area()
        label5 = s.layout.rect("Label5")
        s.fill_throw(*LANDING_THROW)
        s.click("Command2")
        s.wait_for(lambda: count_dots(s.screenshot(), area) >= 20, "the first throw's dots")
        s.wait_until_idle()

        s.fill_throw(*LONG_THROW)
        go, reset = s.layout.rect("Command2").centre(), s.layout.rect("Command1").centre()
        # GO, a few more GOs so the flight is well under way, RESET, and GO
        # on and on to keep the ball in the air.
        keep_flying = subprocess.Popen(
            ["xdotool", "mousemove", *map(str, go), "click", "--repeat", "5", "--delay", "100",
             "1", "mousemove", *map(str, reset), "click", "1", "mousemove", *map(str, go),
             "click", "--repeat", str(KEEP_FLYING_CLICKS), "--delay", "100", "1"],
            env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            def cleared_in_flight():
                cpu_before, _ = s.cpu_seconds()
                shot = s.screenshot()
                cpu_after, state = s.cpu_seconds()
                flying = cpu_after > cpu_before or state == "R"
                return flying and not stray_pixels(shot, area, label5)

            s.wait_for(cleared_in_flight, "a clear plot while the ball is in the air")
        finally:
            keep_flying.terminate()
            keep_flying.wait()
            s.xdotool("mouseup", 1)  # in case it stopped between press and release
        # Stays clear: the flight drew nothing more in sight.
        s.wait_until_idle()
        left = stray_pixels(s.screenshot(), area, label5)
        if left:
            raise E2EFailure(f"{len(left)} pixels in the plot after the flight, e.g. {left[:5]}")


if __name__ == "__main__":
    sys.exit(main(test))
