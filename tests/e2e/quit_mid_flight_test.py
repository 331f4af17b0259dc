#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""QUIT clicked while the ball is in the air ends the program within a second,
with status 0, and the flight goes no further.

The longest flight there is (500,500 steps, until the sample store is full)
takes about half a second of CPU here: too short for a deadline to tell a
program that stops at once from one that finishes the flight first. So the
program's own CPU time tells it: one whole flight is measured first, and what
the program spends from the QUIT click to its end must be well under that."""

import sys
import time

from x11_session import E2EFailure, Session, main

# Dropped from a million metres: out of sight above the plot, and in the air
# for the whole 500,500 steps.
LONG_THROW = ("0", "0", "0", "1000000")
QUIT_DEADLINE = 1.0  # s, from the click


def test():
    with Session("quit-mid-flight") as s:
        s.fill_throw(*LONG_THROW)
        before, _ = s.cpu_seconds()
        s.click("Command2")
        whole_flight = s.wait_until_idle() - before
        if whole_flight < 0.05:
            raise E2EFailure(f"the long throw took only {whole_flight:.3f} s of CPU: no flight?")

        # GO and QUIT in one go: QUIT is queued behind the GO click and is
        # handled in the first steps of the flight it starts.
        go, quit_ = s.layout.rect("Command2").centre(), s.layout.rect("Command3").centre()
        before, _ = s.cpu_seconds()
        s.xdotool("mousemove", *go, "click", 1, "mousemove", *quit_, "click", 1)
        clicked = time.monotonic()
        ended = s.wait_for_exit(QUIT_DEADLINE)
        if ended is None:
            raise E2EFailure(f"still running {time.monotonic() - clicked:.2f} s after QUIT")
        status, lifetime_cpu = ended
        after_quit = lifetime_cpu - before
        print(f"a whole flight: {whole_flight:.3f} s CPU; GO, QUIT and the end: "
              f"{after_quit:.3f} s CPU")
        if status != 0:
            raise E2EFailure(f"ended with status {status}: {s.program_output()}")
        if after_quit > whole_flight / 2:
            raise E2EFailure(f"spent {after_quit:.3f} s of CPU after GO and QUIT, against "
                             f"{whole_flight:.3f} s for a whole flight: the flight went on")


if __name__ == "__main__":
    sys.exit(main(test))
