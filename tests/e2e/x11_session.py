# SPDX-License-Identifier: MIT
"""The real program on a private X server, driven the way a user drives it.

A Session starts its own Xvfb (a free display found with -displayfd), and
optionally a window manager by name and a private accessibility bus, then the
program. Input goes through the X server's queue with xdotool; what the user
sees is read back from a screenshot of the root window. Every process started
here is stopped on leaving the session, also when the test fails or is killed.

Control positions come from the window design (ui/form1_design.h, in twips,
15 to a pixel) and the place the start-up gives the panel, so they follow the
layout. Standard library only; the tools are Debian's (see
scripts/install-deps.sh).
"""

import ctypes
import ctypes.util
import importlib.util
import math
import os
import re
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TWIPS_PER_PIXEL = 15
PLOT_COLOUR = (255, 255, 200)  # 0x00C8FFFF, the plot after start-up
LABEL_COLOUR = (255, 255, 192)  # 0x00C0FFFF, behind Label5 and the readout Label6
PLOT_METRES = 40  # the plot spans 0..40 m on both axes
PLOT_BORDER = 2  # px: the sunken panel border around the drawing surface
MAIN_CAPTION = "VORNAK"

# Generous: a loaded two-core machine can take seconds for what an idle one
# does at once. Nothing here measures speed.
DEADLINE = 20.0

# What a session runs, each with the Debian package that brings it.
REQUIRED_TOOLS = {"Xvfb": "xvfb", "xdotool": "xdotool", "xwininfo": "x11-utils",
                  "xprop": "x11-utils", "xmodmap": "x11-xserver-utils",
                  "xset": "x11-xserver-utils", "numlockx": "numlockx"}
ACCESSIBILITY_TOOLS = {"dbus-daemon": "dbus", "dbus-send": "dbus",
                       "/usr/libexec/at-spi-bus-launcher": "at-spi2-core"}
# Exit status that ctest reports as skipped (SKIP_RETURN_CODE).
SKIPPED = 77

class WindowManager:
    """How to start a window manager on a server of its own. The big desktops'
    ones (KWin, mutter) take over the screen only with --replace, look for a
    session bus, and draw with OpenGL, here without a GPU."""

    def __init__(self, package, *command, desktop=False):
        self.package, self.command, self.desktop = package, command, desktop


WINDOW_MANAGERS = {
    "openbox": WindowManager("openbox", "openbox"),
    "fluxbox": WindowManager("fluxbox", "fluxbox"),
    "kwin_x11": WindowManager("kwin-x11", "kwin_x11", "--replace", desktop=True),
    "mutter_x11": WindowManager("mutter", "mutter", "--x11", "--replace", "--sm-disable",
                                desktop=True),
}


class E2EFailure(AssertionError):
    pass


class ToolMissing(Exception):
    """An outside tool the test needs is not installed: the test is skipped."""


def lround(value):
    """C's lround: halves away from zero, as the program rounds twips to pixels."""
    return int(value + 0.5) if value >= 0 else -int(-value + 0.5)


def single(value):
    """The nearest 32-bit float, as the start-up holds its sizes."""
    return struct.unpack("f", struct.pack("f", value))[0]


def pixel_rect(left, top, width, height):
    """Twips to pixels the program's way: edges rounded, not the size."""
    x, y = lround(left / TWIPS_PER_PIXEL), lround(top / TWIPS_PER_PIXEL)
    return (x, y, lround((left + width) / TWIPS_PER_PIXEL) - x,
            lround((top + height) / TWIPS_PER_PIXEL) - y)


def source_dir():
    return os.environ.get("VORNAK_SOURCE_DIR",
                          os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))


def read_design(path=None):
    """The rows of kForm1Design: name -> (container, left, top, width, height) in twips."""
    path = path or os.path.join(source_dir(), "ui", "form1_design.h")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    row = re.compile(r'\{"(\w+)",\s*ControlKind::\w+,\s*"(\w+)",\s*([\d.]+),\s*([\d.]+),'
                     r'\s*([\d.]+),\s*([\d.]+),')
    design = {m[1]: (m[2], *(float(v) for v in m.groups()[2:])) for m in row.finditer(text)}
    if "Frame3" not in design or "Picture1" not in design:
        raise E2EFailure(f"no window design found in {path}")
    return design


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def centre(self):
        return (self.x + self.w // 2, self.y + self.h // 2)

    def __eq__(self, other):
        return (self.x, self.y, self.w, self.h) == (other.x, other.y, other.w, other.h)

    def __repr__(self):
        return f"{self.w}x{self.h}+{self.x}+{self.y}"


class Layout:
    """Where each control of the main window is on the screen."""

    def __init__(self, client_origin, screen_size, design=None):
        self.design = design or read_design()
        self.client_origin = client_origin
        # The start-up sizes the window's outside to the screen before it is
        # shown and places the panel from that size for good: centred across,
        # a third of the spare height down.
        _, _, _, panel_w, panel_h = self.design["Frame3"]
        outer_w = single(screen_size[0] * TWIPS_PER_PIXEL)
        outer_h = single(screen_size[1] * TWIPS_PER_PIXEL)
        self.panel_twips = (single((outer_w - panel_w) / 2), single((outer_h - panel_h) / 3))

    def rect(self, name):
        """The control's rectangle in root-window pixels."""
        container, left, top, width, height = self.design[name]
        if name == "Frame3":
            left, top = self.panel_twips
        x, y, w, h = pixel_rect(left, top, width, height)
        if container == "Form1":
            return Rect(self.client_origin[0] + x, self.client_origin[1] + y, w, h)
        parent = self.rect(container)
        # Children of the plot are placed inside its border.
        inset = PLOT_BORDER if container == "Picture1" else 0
        return Rect(parent.x + inset + x, parent.y + inset + y, w, h)

    def plot_area(self):
        """The inside of the plot's border, where 0..40 m is drawn."""
        p = self.rect("Picture1")
        return Rect(p.x + PLOT_BORDER, p.y + PLOT_BORDER, p.w - 2 * PLOT_BORDER,
                    p.h - 2 * PLOT_BORDER)

    def plot_pixel(self, x_m, y_m):
        """The root pixel of a plot point, as the plot maps metres to pixels."""
        a = self.plot_area()
        return (a.x + math.floor(x_m * a.w / PLOT_METRES),
                a.y + math.floor((y_m - PLOT_METRES) * a.h / -PLOT_METRES))


class XImage(ctypes.Structure):
    """The head of Xlib's XImage, up to the pixel layout."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _xlib():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XDefaultScreen.argtypes = [ctypes.c_void_p]
    x.XRootWindow.restype = ctypes.c_ulong
    x.XRootWindow.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    return x


class Screenshot:
    """The root window as the screen shows it.

    One GetImage of the root window reads the server's screen as it is, as a
    compositor or a remote desktop does. xwd is not used: it reads windows
    that have colour maps of their own one by one and composes them itself,
    and Qt gives every window a colour map of its own; where two windows of
    one program overlap, xwd writes the upper one black although the screen
    shows it."""

    ZPIXMAP = 2

    def __init__(self, display):
        x = _xlib()
        dpy = x.XOpenDisplay(display.encode())
        if not dpy:
            raise E2EFailure(f"cannot open display {display}")
        try:
            screen = x.XDefaultScreen(dpy)
            width, height = x.XDisplayWidth(dpy, screen), x.XDisplayHeight(dpy, screen)
            image = x.XGetImage(dpy, x.XRootWindow(dpy, screen), 0, 0, width, height,
                                (1 << 32) - 1, self.ZPIXMAP)
            if not image:
                raise E2EFailure("GetImage of the root window failed")
            im = image.contents
            masks = (im.red_mask, im.green_mask, im.blue_mask)
            if im.bits_per_pixel != 32 or masks != (0xFF0000, 0xFF00, 0xFF):
                raise E2EFailure(f"unexpected screen format: {im.bits_per_pixel} bpp, "
                                 f"masks {masks}")
            data = ctypes.string_at(im.data, im.bytes_per_line * height)
            byte_order, bytes_per_line = im.byte_order, im.bytes_per_line
            x.XFree(im.data)
            x.XFree(image)
        finally:
            x.XCloseDisplay(dpy)
        pixels = b"".join(data[r * bytes_per_line:r * bytes_per_line + 4 * width]
                          for r in range(height))
        # Blue in the low byte: first in memory when least significant first.
        b, g, r = (0, 1, 2) if byte_order == 0 else (3, 2, 1)
        self.width, self.height = width, height
        self.red, self.green, self.blue = pixels[r::4], pixels[g::4], pixels[b::4]

    def pixel(self, x, y):
        i = y * self.width + x
        return (self.red[i], self.green[i], self.blue[i])

    def find(self, colour):
        """The first pixel of that colour, row by row, or None."""
        i = self.blue.find(colour[2])
        while i >= 0:
            if self.red[i] == colour[0] and self.green[i] == colour[1]:
                return (i % self.width, i // self.width)
            i = self.blue.find(colour[2], i + 1)
        return None

    def count(self, rect, predicate):
        return sum(1 for y in range(rect.y, rect.y + rect.h) for x in range(rect.x, rect.x + rect.w)
                   if predicate(self.pixel(x, y)))

    def row_is(self, y, x0, x1, colour):
        """True when every pixel of row y from x0 up to x1 (excluded) has the colour."""
        i, j = y * self.width + x0, y * self.width + x1
        return (self.red[i:j] == bytes([colour[0]]) * (x1 - x0)
                and self.green[i:j] == bytes([colour[1]]) * (x1 - x0)
                and self.blue[i:j] == bytes([colour[2]]) * (x1 - x0))

    def save_png(self, path):
        rgb = bytearray(3 * self.width * self.height)
        rgb[0::3], rgb[1::3], rgb[2::3] = self.red, self.green, self.blue
        stride = 3 * self.width
        raw = b"".join(b"\0" + bytes(rgb[y * stride:(y + 1) * stride]) for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n"
                    + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def is_dark(rgb):
    return max(rgb) < 80


def count_dots(shot, area):
    """Dark pixels standing alone: the dots of a path, which a flight draws
    only once the ball has landed, and not the marker's disc."""
    dots = 0
    for y in range(area.y + 1, area.y + area.h - 1):
        if shot.row_is(y, area.x, area.x + area.w, PLOT_COLOUR):
            continue
        for x in range(area.x + 1, area.x + area.w - 1):
            if is_dark(shot.pixel(x, y)) and not any(
                    is_dark(shot.pixel(x + dx, y + dy))
                    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1))):
                dots += 1
    return dots


def _die_with_parent():
    # A test killed outright (a CTest timeout) takes its X server, window
    # manager, bus and program with it.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def _group_members(pgid):
    members = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[2]) == pgid and fields[0] != "Z":
                members.append(int(entry))
    return members


def stop_processes(processes):
    """Stops the processes, newest first, each with the process group it
    leads: a window manager's helpers and the services a bus starts on demand
    stay in their starter's group."""
    for p in reversed(processes):
        try:
            os.killpg(p.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        deadline = time.monotonic() + 5
        while _group_members(p.pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        for pid in _group_members(p.pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def poll_until(condition, what, deadline, what_ended):
    """Polls until condition() gives a true value, and returns it. Fails at
    once when what_ended() says that a process the test needs has ended, and
    after `deadline` seconds."""
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        ended = what_ended()
        if ended:
            raise E2EFailure(f"while waiting for {what}, {ended}")
        if time.monotonic() > end:
            raise E2EFailure(f"gave up after {deadline:.0f} s waiting for {what}")
        time.sleep(0.05)


def _read_line_from(fd, what):
    """The first line a child writes to fd (its display or its bus address)."""
    data = b""
    deadline = time.monotonic() + DEADLINE
    os.set_blocking(fd, False)
    while not data.endswith(b"\n"):
        if time.monotonic() > deadline:
            raise E2EFailure(f"{what} did not start")
        try:
            chunk = os.read(fd, 256)
            if not chunk:
                raise E2EFailure(f"{what} exited before it started")
            data += chunk
        except BlockingIOError:
            time.sleep(0.02)
    os.close(fd)
    return data.decode().strip()


def _ending(returncode):
    """How a child ended, from Popen's return code (the signal negated if killed)."""
    if returncode < 0:
        return f"was killed by {signal.Signals(-returncode).name}"
    return f"ended with status {returncode}"


def _raise_exit(signum, _frame):
    raise SystemExit(128 + signum)


class Session:
    """One X server, optionally a window manager and a bus, and the program.

    wm: the name of a window manager in WINDOW_MANAGERS to run, or None for a
    bare server. accessibility: start a private session bus with
    the accessibility bus behind it, for reading texts as a screen reader does.
    stack_kib: the program's main-thread stack limit (ulimit -s), else the
    test's own.
    """

    def __init__(self, name, size=(1280, 1024), wm=None, accessibility=False, program=None,
                 stack_kib=None):
        self.name = name
        self.stack_kib = stack_kib
        self.size = size
        self.wm = WINDOW_MANAGERS[wm] if wm else None
        self.accessibility = accessibility
        self.program = program or os.environ.get("VORNAK_PROGRAM")
        self.artifacts = os.environ.get("VORNAK_E2E_ARTIFACTS", os.getcwd())
        self.keep_shots = bool(os.environ.get("VORNAK_E2E_KEEP_SHOTS"))
        self.processes = []
        self.app = None
        self.app_status = None
        self.wm_process = None
        self.wm_log = None
        self.output = None
        self.last_shot = None
        self.shots = 0
        self.home = None
        self.env = None
        self.window = None
        self.layout = None
        self._keycodes = None

    # -- start and stop ---------------------------------------------------

    def __enter__(self):
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, _raise_exit)
        self.check_tools()
        if not self.program or not os.access(self.program, os.X_OK):
            raise E2EFailure(f"no program to test: {self.program!r} (set VORNAK_PROGRAM)")
        try:
            self._start()
        except BaseException:
            self._report_wm()
            self.stop()
            raise
        return self

    def check_tools(self):
        """Raises ToolMissing naming every tool this session needs and lacks."""
        tools = dict(REQUIRED_TOOLS)
        if self.wm:
            tools[self.wm.command[0]] = self.wm.package
            if self.wm.desktop:  # a session bus of its own
                tools["dbus-daemon"] = "dbus"
        if self.accessibility:
            tools.update(ACCESSIBILITY_TOOLS)
        missing = [f"{t} ({package})" for t, package in tools.items() if not shutil.which(t)]
        if self.accessibility and importlib.util.find_spec("pyatspi") is None:
            missing.append("the pyatspi module (python3-pyatspi)")
        if missing:
            raise ToolMissing(f"not installed: {', '.join(missing)}")

    def __exit__(self, kind, value, _tb):
        if kind is not None and self.app is not None:
            self._save_failure_shot()
        if kind is not None:
            self._report_wm()
        self.stop()
        return False

    def _spawn(self, args, before_exec=None, **kwargs):
        # Each in a process group of its own, which stop() ends whole: a
        # window manager's helpers and the services a bus starts on demand
        # stay in their starter's group.
        def preexec():
            _die_with_parent()
            if before_exec:
                before_exec()

        p = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL,
                             start_new_session=True, preexec_fn=preexec, **kwargs)
        self.processes.append(p)
        return p

    def _start(self):
        # A private home: window managers and the bus write their settings
        # there, not into the user's.
        self.home = tempfile.mkdtemp(prefix=f"vornak-e2e-{self.name}-")
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "QT_QPA_PLATFORM", "SESSION_MANAGER", "XAUTHORITY")}
        # No system bus: mutter quits when the one it found goes away, and
        # on a shared machine that may be some other test's.
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                        DBUS_SYSTEM_BUS_ADDRESS="unix:path=/nonexistent/vornak-e2e-no-bus")

        r, w = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(w), "-noreset", "-nolisten", "tcp",
                     "-screen", "0", f"{self.size[0]}x{self.size[1]}x24"],
                    pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        self.env["DISPLAY"] = ":" + _read_line_from(r, "Xvfb")

        if self.wm and self.wm.desktop:
            self.env["LIBGL_ALWAYS_SOFTWARE"] = "1"
        if self.accessibility or (self.wm and self.wm.desktop):
            r, w = os.pipe()
            self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                         f"--print-address={w}"], pass_fds=(w,),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(w)
            self.env["DBUS_SESSION_BUS_ADDRESS"] = _read_line_from(r, "dbus-daemon")
        if self.accessibility:
            # What a screen reader does when it starts: tell applications that
            # someone listens.
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                            "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"],
                           env=self.env, check=True, stdout=subprocess.DEVNULL, timeout=DEADLINE)
        elif "DBUS_SESSION_BUS_ADDRESS" not in self.env:
            # No bus at all: nothing gets started behind the program's back.
            self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent/vornak-e2e-no-bus"

        if self.wm:
            # Kept with the screenshots: when a window manager goes away in
            # the middle of a test, its last words say why.
            self.wm_log = os.path.join(self.artifacts, f"{self.name}-wm.log")
            with open(self.wm_log, "wb") as log:
                self.wm_process = self._spawn(self.wm.command, stdout=log,
                                              stderr=subprocess.STDOUT)
            self.wait_for(self._wm_running, f"window manager {self.wm.command[0]}")

        # A file, not a pipe: a pipe nobody reads could stall a chatty program.
        self.output = open(os.path.join(self.home, "program-output.txt"), "w+b")
        self.app = self._spawn([self.program], before_exec=self._limit_stack,
                               stdout=self.output, stderr=subprocess.STDOUT)
        self.window = self.wait_for(self._find_window, "the main window")
        self.wait_for(lambda: "IsViewable" in self._xwininfo(), "the main window mapped")
        self.wait_for(self._settled, "the main window placed and drawn")
        self.focus_window()

    def _limit_stack(self):
        # The main thread's stack is sized from this limit at exec.
        if self.stack_kib:
            limit = self.stack_kib * 1024
            resource.setrlimit(resource.RLIMIT_STACK, (limit, limit))

    def _settled(self):
        """True once the window stays put (a window manager frames and moves
        it after the map) and the plot shows on the screen. Where the plot
        lies is for the tests to check: this only waits for the first paint."""
        origin = self.client_geometry()[:2]
        if self.layout is None or self.layout.client_origin != origin:
            self.layout = Layout(origin, self.size)
            return False
        return self.screenshot().find(PLOT_COLOUR) is not None

    def stop(self):
        """Stops everything this session started, newest first."""
        stop_processes(self.processes)
        self.processes = []
        if self.output:
            self.output.close()
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    # -- waiting --------------------------------------------------------

    def wait_for(self, condition, what, deadline=DEADLINE):
        """Polls until condition() gives a true value, and returns it."""
        return poll_until(condition, what, deadline, self._what_ended)

    def _what_ended(self):
        if self.app is not None and self.app.poll() is not None and self.app_status is None:
            return f"the program ended (status {self.app.returncode}): {self.program_output()}"
        if self.wm_process is not None and self.wm_process.poll() is not None:
            return f"the window manager {_ending(self.wm_process.returncode)}"
        return None

    # -- the X server ----------------------------------------------------

    def run(self, *args, timeout=DEADLINE):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True,
                                timeout=timeout)
        if result.returncode != 0:
            raise E2EFailure(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def xdotool(self, *args, timeout=DEADLINE):
        return self.run("xdotool", *[str(a) for a in args], timeout=timeout)

    def _wm_running(self):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                             capture_output=True, text=True).stdout
        return "window id" in out

    def _find_window(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                 f"^{MAIN_CAPTION}$"], env=self.env, capture_output=True, text=True)
        ids = result.stdout.split()
        return ids[0] if ids else None

    def _xwininfo(self, *extra):
        return self.run("xwininfo", *extra, "-id", self.window)

    def client_geometry(self):
        """The main window's client area: (x, y, width, height) on the root window."""
        info = self._xwininfo()

        def field(label):
            return int(re.search(label + r":\s+(-?\d+)", info).group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def frame_geometry(self):
        """The main window with the frame its window manager gave it, if any."""
        x, y, w, h = self.client_geometry()
        out = self.run("xprop", "-id", self.window, "_NET_FRAME_EXTENTS")
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        left, right, top, bottom = (int(v) for v in m.groups()) if m else (0, 0, 0, 0)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def focus_window(self):
        if self.wm:
            self.xdotool("windowactivate", "--sync", self.window)
        else:
            # No window manager to activate it: give it the focus directly.
            self.xdotool("windowfocus", "--sync", self.window)

    def screenshot(self):
        self.last_shot = Screenshot(self.env["DISPLAY"])
        if self.keep_shots:
            self.shots += 1
            self.last_shot.save_png(os.path.join(self.artifacts,
                                                 f"{self.name}-{self.shots:03d}.png"))
        return self.last_shot

    def _save_failure_shot(self):
        try:
            shot = self.screenshot() if self.app.poll() is None else self.last_shot
            if shot:
                path = os.path.join(self.artifacts, f"{self.name}-failure.png")
                shot.save_png(path)
                print(f"screen at the failure: {path}", file=sys.stderr)
        except Exception as e:  # the failure itself matters more
            print(f"no screenshot of the failure: {e}", file=sys.stderr)

    def _report_wm(self):
        if self.wm_process is None:
            return
        status = self.wm_process.poll()
        state = "still running" if status is None else _ending(status)
        print(f"window manager {self.wm.command[0]}: {state}", file=sys.stderr)
        try:
            with open(self.wm_log, encoding="utf-8", errors="replace") as f:
                tail = f.read().splitlines()[-20:]
        except OSError as e:
            tail = [f"(no log: {e})"]
        print(f"its output, last lines ({self.wm_log}):", *tail, sep="\n  ", file=sys.stderr)

    # -- the user's hands --------------------------------------------------

    def click(self, control, button=1):
        x, y = self.layout.rect(control).centre()
        self.xdotool("mousemove", x, y, "click", button)

    def fill(self, control, text):
        """Clicks into an input box, replaces its text and types the new one."""
        self.click(control)
        self.xdotool("key", "ctrl+a")
        if text:
            self.xdotool("type", "--delay", 20, text)
        else:
            self.xdotool("key", "BackSpace")

    def fill_throw(self, va, vb, alpha, h):
        for box, value in zip(("Text1", "Text2", "Text3", "Text4"), (va, vb, alpha, h)):
            self.fill(box, value)

    def keycode(self, keysym):
        """The raw key code that carries a key symbol, from the server's own map.

        Sending the code, not the symbol, keeps xdotool from remapping a spare
        key, so the program sees the key a keyboard has (the keypad's own 1,
        not some other key that types 1)."""
        if self._keycodes is None:
            self._keycodes = {}
            for line in self.run("xmodmap", "-pke").splitlines():
                m = re.match(r"keycode\s+(\d+)\s*=\s*(.*)", line)
                if m:
                    for sym in m.group(2).split():
                        self._keycodes.setdefault(sym, m.group(1))
        return self._keycodes[keysym]

    def press_keys(self, *keysyms):
        self.xdotool("key", "--delay", 30, *(self.keycode(s) for s in keysyms))

    def numlock_on(self):
        self.run("numlockx", "on")
        self.wait_for(lambda: re.search(r"Num Lock:\s+on", self.run("xset", "q")), "NumLock on")

    # -- the program ------------------------------------------------------

    def program_output(self):
        self.output.seek(0)
        return self.output.read().decode(errors="replace").strip()

    def cpu_seconds(self):
        """CPU time the program has used so far, and whether it is running now."""
        with open(f"/proc/{self.app.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks = os.sysconf("SC_CLK_TCK")
        return (int(fields[11]) + int(fields[12])) / ticks, fields[0]

    def wait_until_idle(self, quiet=0.3):
        """Waits until the program sleeps in its event loop: no CPU used and
        not runnable for `quiet` seconds. A flight never sleeps; a starved one
        is still runnable, so a busy machine cannot pass for an idle program."""
        state = {"since": None, "cpu": None}

        def idle():
            cpu, run_state = self.cpu_seconds()
            now = time.monotonic()
            if run_state not in "SD" or cpu != state["cpu"]:
                state["since"], state["cpu"] = now, cpu
                return None
            return [cpu] if now - state["since"] >= quiet else None

        return self.wait_for(idle, "the program to be idle")[0]

    def wait_for_exit(self, seconds):
        """Waits up to `seconds` for the program to end; returns (status,
        cpu seconds of its whole life) or None if it is still running."""
        end = time.monotonic() + seconds
        while True:
            pid, status, usage = os.wait4(self.app.pid, os.WNOHANG)
            if pid:
                self.app.returncode = os.waitstatus_to_exitcode(status)
                self.app_status = self.app.returncode
                return self.app.returncode, usage.ru_utime + usage.ru_stime
            if time.monotonic() > end:
                return None
            time.sleep(0.005)


def main(test):
    """Runs test() and turns a failure into a message and status 1, a missing
    tool into a message and status 77 (skipped)."""
    try:
        test()
    except ToolMissing as e:
        print(e, file=sys.stderr)
        return SKIPPED
    except E2EFailure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        return 1
    print("passed")
    return 0
