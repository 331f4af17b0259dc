# SPDX-License-Identifier: MIT
"""The program on a big Linux desktop's compositor, headless.

A DesktopSession starts a private Xvfb, a session bus with the accessibility
bus behind it, and a Wayland compositor nested in the Xvfb: KWin (KDE) or
mutter (GNOME), each with its XWayland. The program then runs on it either as
a native Wayland client or as an X11 client through XWayland. The Xvfb's root
window is the compositor's output, so a screenshot of it is what the user
sees. A native Wayland client takes no input injected from outside, so the
program is driven over the accessibility bus, as a screen reader drives it.

Where the main window's frame lies comes from the compositor: a KWin script
reads it from KWin; mutter, which has no such interface, tells an X11 client's
frame through the window manager's X11 properties and a Wayland client its
size and state in the configure events the program logs (WAYLAND_DEBUG).

Every process started here is stopped on leaving the session, also when the
test fails or is killed. Each session has its own runtime folder, Wayland
socket and displays, so sessions may run side by side.
"""

import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile

from gi.repository import Gio, GLib  # python3-gi, which the accessibility bindings need too
from x11_session import (DEADLINE, MAIN_CAPTION, E2EFailure, Screenshot, ToolMissing,
                         _die_with_parent, _raise_exit, _read_line_from, poll_until,
                         stop_processes)


class Compositor:
    """What differs between the desktops: how each starts and is asked."""

    tools = ()
    # Whether it draws title bars and borders round native Wayland clients.
    decorates = True

    def __init__(self, session):
        self.s = session

    def work_area(self):
        """What a maximized window covers, (x, y, w, h): the screen, less
        any bar of the desktop's own."""
        return (0, 0, *self.s.size)

    def start(self):
        raise NotImplementedError

    def x11_display(self):
        raise NotImplementedError

    def frame(self, caption):
        """The frame of the window with that caption, (x, y, w, h), or None."""
        raise NotImplementedError

    def close(self, caption):
        """Asks the window to close, as its title bar's close button does."""
        raise NotImplementedError


class KWin(Compositor):
    """KDE's KWin 5. /usr/bin/kwin_wayland carries a file capability that a
    container may refuse to run; a plain copy has none."""

    tools = ("kwin_wayland",)

    def start(self):
        s = self.s
        kwin = os.path.join(s.home, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), kwin)
        self.display_file = os.path.join(s.home, "xwayland-display")
        self.log = open(os.path.join(s.home, "kwin.log"), "w+")
        env = dict(s.env, KWIN_COMPOSE="Q", KWIN_WAYLAND_NO_PERMISSION_CHECKS="1",
                   QT_LOGGING_RULES="kwin_scripting.debug=true;js.debug=true",
                   QT_QPA_PLATFORM="xcb")
        # KWin starts the applications it is given with its XWayland's display
        # in DISPLAY: that is how this learns the display.
        tell = os.path.join(s.home, "tell-display")
        with open(tell, "w") as f:
            f.write(f'#!/bin/sh\necho "$DISPLAY" > {self.display_file}.new\n'
                    f'mv {self.display_file}.new {self.display_file}\n')
        os.chmod(tell, 0o755)
        s.spawn([kwin, "--x11-display", s.env["DISPLAY"], "--width", str(s.size[0]),
                 "--height", str(s.size[1]), "--xwayland", "--socket", s.socket,
                 "--no-lockscreen", tell],
                env=env, stdout=self.log, stderr=subprocess.STDOUT)
        s.wait_for(lambda: os.path.exists(os.path.join(s.runtime, s.socket)), "KWin's socket")
        self.scripts = 0

    def x11_display(self):
        def display():
            if os.path.exists(self.display_file):
                with open(self.display_file) as f:
                    return f.read().strip()
            return None

        return self.s.wait_for(display, "KWin's XWayland")

    def _script(self, body):
        """Runs a KWin script; returns what it printed, one string per print."""
        self.scripts += 1
        mark = f"vornak-{self.scripts}"
        path = os.path.join(self.s.home, f"{mark}.js")
        with open(path, "w") as f:
            f.write(f"function say(t) {{ print('{mark} ' + t); }}\n{body}\nsay('end');\n")
        self.s.gdbus("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.loadScript", path, mark)
        self.s.gdbus("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.start")

        def said():
            self.log.seek(0)
            lines = [line.split(mark + " ", 1)[1] for line in self.log.read().splitlines()
                     if mark + " " in line]
            return lines if lines and lines[-1] == "end" else None

        lines = self.s.wait_for(said, "KWin's script to run")
        self.s.gdbus("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.unloadScript", mark)
        return lines[:-1]

    def frame(self, caption):
        found = self._script(
            "var cs = workspace.clientList();\n"
            "for (var i = 0; i < cs.length; i++) {\n"
            f"  var g = cs[i].frameGeometry; if (cs[i].caption == '{caption}')\n"
            "    say(g.x + ' ' + g.y + ' ' + g.width + ' ' + g.height);\n"
            "}")
        return tuple(int(v) for v in found[0].split()) if found else None

    def close(self, caption):
        self._script("var cs = workspace.clientList();\n"
                     "for (var i = 0; i < cs.length; i++)\n"
                     f"  if (cs[i].caption == '{caption}') cs[i].closeWindow();")


class Mutter(Compositor):
    """GNOME's mutter. It wants a system bus to look up the session (a
    private one does), and its XWayland admits only clients with its
    authority file."""

    tools = ("mutter",)
    decorates = False
    # The kind of bus that stands in for the system bus.
    system_bus = "--system"

    def start(self):
        s = self.s
        command = self.tools[0]
        s.env["DBUS_SYSTEM_BUS_ADDRESS"] = s.bus(self.system_bus)
        self.log = open(os.path.join(s.home, f"{command}.log"), "w+")
        env = dict(s.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{s.size[0]}x{s.size[1]}")
        s.spawn([command, "--nested", "--wayland", f"--wayland-display={s.socket}",
                 "--sm-disable"], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        s.wait_for(lambda: os.path.exists(os.path.join(s.runtime, s.socket)),
                   f"{command}'s socket")

    def x11_display(self):
        def display():
            self.log.seek(0)
            m = re.search(r"Using public X11 display (:\d+)", self.log.read())
            return m and m.group(1)

        shown = self.s.wait_for(display, "mutter's XWayland")
        auth = glob.glob(os.path.join(self.s.runtime, ".mutter-Xwaylandauth.*"))
        if not auth:
            raise E2EFailure("mutter made no XWayland authority file")
        self.s.app_env["XAUTHORITY"] = auth[0]
        return shown

    def frame(self, caption):
        if self.s.native:
            return self._wayland_frame()
        return self._x11_frame(caption)

    def _x11_frame(self, caption):
        env = self.s.app_env
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"],
                             env=env, capture_output=True, text=True).stdout.split()
        if not ids:
            return None
        info = self.s.run("xwininfo", "-id", ids[0], env=env)
        x, y, w, h = (int(re.search(label + r":\s+(-?\d+)", info).group(1))
                      for label in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                                    "Height"))
        extents = self.s.run("xprop", "-id", ids[0], "_NET_FRAME_EXTENTS", env=env)
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
        left, right, top, bottom = (int(v) for v in m.groups()) if m else (0, 0, 0, 0)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def _wayland_frame(self):
        """The main window as mutter last configured it, if mutter maximized
        it: mutter puts a maximized window in the corner of the screen's free
        area, and says nothing more of where a window is. Qt draws its frame
        inside the window geometry it gives mutter, which must be the size
        offered."""
        log = self.s.program_output()
        configures = re.findall(r"xdg_toplevel@(\d+)\.configure\((\d+), (\d+), array\[\d+\]\)",
                                log)
        if not configures:
            return None
        toplevel, w, h = configures[0][0], None, None
        for t, cw, ch in configures:
            if t == toplevel and int(cw):
                w, h = int(cw), int(ch)
        asked = re.findall(r"set_window_geometry\(0, 0, (\d+), (\d+)\)", log)
        maximized = f"xdg_toplevel@{toplevel}.set_maximized()" in log
        if w is None or not asked or not maximized:
            return None
        if (int(asked[-1][0]), int(asked[-1][1])) != (w, h):
            raise E2EFailure(f"mutter offered {w}x{h}, the program took {asked[-1]}")
        return (0, 0, w, h)

    def close(self, caption):
        if self.s.native:
            # What the title bar's close button does is not reachable from
            # outside; the key that closes a window is the same request.
            self.s.run("xdotool", "key", "alt+F4", env=self.s.env)
        else:
            self.s.run("wmctrl", "-c", caption, env=self.s.app_env)


class GnomeShell(Mutter):
    """GNOME's shell on mutter, with its top bar. It looks up the login
    manager on the system bus and gives up where the bus tries to start one:
    its stand-in is a bus with the session's rules, which starts nothing.
    GNOME 43 tells a window's size (org.gnome.Shell.Introspect) but not its
    place, and only to callers holding a desktop portal's bus name; the place
    is read from the screen."""

    tools = ("gnome-shell",)
    system_bus = "--session"
    PORTAL = "org.freedesktop.impl.portal.desktop.gnome"

    def start(self):
        super().start()
        s = self.s
        self.bus = None
        self._connect()

        def on_bus():
            try:
                return bool(self._shell("Get", "org.gnome.Shell", "Mode"))
            except GLib.Error:
                return False

        s.wait_for(on_bus, "the shell on the bus")

        # The shell answers on the bus before its top bar holds its room on
        # the screen: a window maximized before then gets the whole screen,
        # and the shell does not shrink it once the bar comes. A login
        # session starts no application until the shell is ready, which it
        # logs.
        def started():
            self.log.seek(0)
            return "GNOME Shell started at" in self.log.read()

        s.wait_for(started, "the shell to finish starting")

    def _shell(self, method, *args):
        return self.bus.call_sync("org.gnome.Shell", "/org/gnome/Shell",
                                  "org.freedesktop.DBus.Properties", method,
                                  GLib.Variant("(ss)" if len(args) == 2 else "(ssv)", args),
                                  None, 0, -1, None).unpack()

    def _overview_closed(self):
        """Closes the overview if it is open; True if it was closed already.
        The session opens in it once its start-up is done, over the windows."""
        if self._shell("Get", "org.gnome.Shell", "OverviewActive")[0]:
            self._shell("Set", "org.gnome.Shell", "OverviewActive", GLib.Variant("b", False))
            return False
        return True

    def _connect(self):
        if self.bus is None:
            self.bus = Gio.DBusConnection.new_for_address_sync(
                self.s.env["DBUS_SESSION_BUS_ADDRESS"],
                Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
            self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus", "RequestName",
                               GLib.Variant("(su)", (self.PORTAL, 4)), None, 0, -1, None)

    def _windows(self):
        reply = self.bus.call_sync("org.gnome.Shell", "/org/gnome/Shell/Introspect",
                                   "org.gnome.Shell.Introspect", "GetWindows", None, None, 0, -1,
                                   None)
        return reply.unpack()[0].values()

    def _top_bar(self):
        """The height of the top bar: the dark rows at the screen's top, read
        where the bar shows neither text nor icons."""
        shot = self.s.screenshot()
        x, y = shot.width * 3 // 4, 0
        while y < shot.height and max(shot.pixel(x, y)) < 80:
            y += 1
        return y

    def work_area(self):
        bar = self._top_bar()
        if bar == 0:
            raise E2EFailure("no top bar at the top of the screen")
        return (0, bar, self.s.size[0], self.s.size[1] - bar)

    def frame(self, caption):
        if not self.s.native:
            return super().frame(caption)
        if not self._overview_closed():
            return None
        sizes = [(w["width"], w["height"]) for w in self._windows() if w.get("title") == caption]
        if not sizes:
            return None
        # Its top edge is where the top bar ends; a window as wide as the
        # screen can only lie at its left edge.
        return (0, self._top_bar(), *sizes[0])


COMPOSITORS = {"kde": KWin, "gnome": Mutter, "gnome-shell": GnomeShell}


class DesktopSession:
    def __init__(self, desktop, client, size=(1280, 1024), program=None):
        self.desktop, self.client, self.size = desktop, client, size
        self.native = client == "wayland"
        self.program = program or os.environ.get("VORNAK_PROGRAM")
        self.compositor = COMPOSITORS[desktop](self)
        self.processes, self.app, self.home = [], None, None
        self.output = None

    def __enter__(self):
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, _raise_exit)
        tools = ("Xvfb", "dbus-daemon", "gdbus", "xdotool", "xwininfo", "xprop", "wmctrl")
        missing = [t for t in tools + self.compositor.tools if not shutil.which(t)]
        if missing:
            raise ToolMissing(f"missing {', '.join(missing)}: run scripts/install-deps.sh")
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, kind, _value, _tb):
        if kind is not None and self.env:
            self.save_shot("failure")
        self.stop()
        return False

    def spawn(self, args, env=None, **kwargs):
        p = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL,
                             start_new_session=True, preexec_fn=_die_with_parent, **kwargs)
        self.processes.append(p)
        return p

    def bus(self, kind):
        # In the session's own folder: --system alone listens where the
        # machine's system bus does, so every program on the machine that
        # looks for a system bus would find this one and lose it when the
        # session ends (an X11 mutter quits then), and two sessions would
        # take the socket from each other.
        r, w = os.pipe()
        self.spawn(["dbus-daemon", kind, "--nofork", "--nopidfile",
                    f"--address=unix:dir={self.runtime}", f"--print-address={w}"],
                   pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        return _read_line_from(r, f"dbus-daemon {kind}")

    def _start(self):
        self.home = tempfile.mkdtemp(prefix=f"vornak-e2e-{self.desktop}-{self.client}-")
        self.runtime = os.path.join(self.home, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.socket = f"vornak-{os.getpid()}"
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "DBUS_SYSTEM_BUS_ADDRESS", "QT_QPA_PLATFORM", "XAUTHORITY",
                                 "SESSION_MANAGER", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP")}
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime, LIBGL_ALWAYS_SOFTWARE="1",
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"))
        r, w = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(w), "-noreset", "-nolisten", "tcp", "-screen", "0",
                    f"{self.size[0]}x{self.size[1]}x24"], pass_fds=(w,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        self.env["DISPLAY"] = ":" + _read_line_from(r, "Xvfb")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus("--session")
        self.gdbus("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                   "org.a11y.Status", "IsEnabled", "<true>")
        self.compositor.start()

        self.app_env = {k: v for k, v in self.env.items() if k != "DISPLAY"}
        if self.native:
            self.app_env.update(WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland",
                                WAYLAND_DEBUG="1")
        else:
            self.app_env.update(QT_QPA_PLATFORM="xcb")
            self.app_env["DISPLAY"] = self.compositor.x11_display()
        self.output = open(os.path.join(self.home, "program-output.txt"), "w+b")
        self.app = self.spawn([self.program], env=self.app_env, stdout=self.output,
                              stderr=subprocess.STDOUT)

    def stop(self):
        stop_processes(self.processes)
        self.processes = []
        if self.output:
            self.output.close()
            self.output = None
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    # -- asking -------------------------------------------------------------

    def run(self, *args, env=None, timeout=DEADLINE):
        result = subprocess.run(args, env=env or self.env, capture_output=True, text=True,
                                timeout=timeout)
        if result.returncode != 0:
            raise E2EFailure(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def gdbus(self, dest, path, method, *args):
        return self.run("gdbus", "call", "--session", "--dest", dest, "--object-path", path,
                        "--method", method, *args)

    def wait_for(self, condition, what, deadline=DEADLINE):
        def what_ended():
            if self.app is not None and self.app.poll() is not None:
                return (f"the program ended (status {self.app.returncode}): "
                        f"{self.program_output()[-2000:]}")
            return None

        return poll_until(condition, what, deadline, what_ended)

    def program_output(self):
        self.output.seek(0)
        return self.output.read().decode(errors="replace")

    def screenshot(self):
        return Screenshot(self.env["DISPLAY"])

    def save_shot(self, what):
        artifacts = os.environ.get("VORNAK_E2E_ARTIFACTS", os.getcwd())
        path = os.path.join(artifacts, f"{self.desktop}-{self.client}-{what}.png")
        try:
            self.screenshot().save_png(path)
            print(f"screen ({what}): {path}")
        except Exception as e:  # a failure's own message matters more
            print(f"no screenshot ({what}): {e}")

    def main_frame(self):
        return self.wait_for(lambda: self.compositor.frame(MAIN_CAPTION), "the main window's frame")
