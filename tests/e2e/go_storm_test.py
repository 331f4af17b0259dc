#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A storm of GO clicks through real X input while a long throw is in the air,
with the main thread's stack held to 1 MiB, the default of the main thread on
Windows: the program survives it, and QUIT then ends it with status 0.

Every GO clicked during a flight throws again inside it, a few kilobytes of
stack deeper; four hundred clicks 2 ms apart overflow 1 MiB unless the
nesting is bounded."""

import re
import sys

from x11_session import E2EFailure, Session, main

# Straight up at 300 m/s: in the air for the whole 500,500 steps, so every
# click lands inside the innermost flight.
LONG_THROW = ("300", "0", "90", "0")
STACK_KIB = 1024
CLICKS = 400
CLICK_GAP_MS = 2


def test():
    with Session("go-storm", stack_kib=STACK_KIB) as s:
        s.fill_throw(*LONG_THROW)
        go = s.layout.rect("Command2").centre()
        s.xdotool("mousemove", *go, "click", "--repeat", CLICKS, "--delay", CLICK_GAP_MS, 1,
                  timeout=60)
        s.wait_until_idle()  # fails at once should the program die
        # The stack mapping grows with use and never shrinks: its size is the
        # deepest the storm went.
        with open(f"/proc/{s.app.pid}/status") as f:
            stack_kib = int(re.search(r"^VmStk:\s+(\d+) kB", f.read(), re.M)[1])
        print(f"{CLICKS} clicks on GO: {stack_kib} KiB of stack at the deepest")
        if stack_kib > STACK_KIB // 4:
            raise E2EFailure(f"the storm took {stack_kib} KiB of the {STACK_KIB} KiB stack")

        s.click("Command3")
        ended = s.wait_for_exit(5.0)
        if ended is None:
            raise E2EFailure("still running 5 s after QUIT")
        if ended[0] != 0:
            raise E2EFailure(f"QUIT ended it with status {ended[0]}: {s.program_output()}")


if __name__ == "__main__":
    sys.exit(main(test))
