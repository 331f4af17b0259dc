#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A throw typed with real keys, GO and Show Report clicked: the report window
says exactly what the plain reference in tests/reference computes for that
throw, the text the exact-value table holds for it. The text is read from
outside, over the accessibility bus, as a screen reader reads it."""

import os
import sys

from x11_session import E2EFailure, Session, count_dots, main, source_dir

sys.path.insert(0, os.path.join(source_dir(), "tests", "reference"))
import flight_reference  # noqa: E402  (found through the path above)

# A row of the exact-value table whose summit tells 9.8 from 9.81, and whose
# path lands well inside the plot with some forty dots.
THROW = ("14", "0", "40", "2")


def expected_report():
    state = flight_reference.State()
    flight_reference.run_flight(state, *THROW)
    return flight_reference.report_text(state)


def report_label_text(desktop):
    """The text of the report window's label, or None while there is none."""
    desktop.clear_cache()
    for app in desktop:
        if app is None or app.name != "vornak":
            continue
        for window in app:
            if window is not None and window.name == "Report" and window.childCount:
                # Form2's Label1 has no accessible name of its own, so its
                # name is the text it shows.
                return window[0].name or None
    return None


def test():
    want = expected_report().replace("\r", "\n")  # the label breaks lines at each CR
    with Session("report", accessibility=True) as s:
        s.fill_throw(*THROW)
        s.click("Command2")
        # The dots are drawn all at once when the ball has landed.
        area = s.layout.plot_area()
        s.wait_for(lambda: count_dots(s.screenshot(), area) >= 10, "the flight's dots")
        s.click("Command4")

        os.environ["DBUS_SESSION_BUS_ADDRESS"] = s.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = s.env["DISPLAY"]
        import pyatspi  # connects to the bus named above

        desktop = pyatspi.Registry.getDesktop(0)
        got = s.wait_for(lambda: report_label_text(desktop), "the report's text on the bus")
        if got != want:
            raise E2EFailure(f"the report reads\n{got}\nwant\n{want}")
        s.screenshot()


if __name__ == "__main__":
    sys.exit(main(test))
