"""Drives the real programs on a real X server: starts them as processes,
sends key and pointer events with xdotool, reads their standard output and
takes their window's picture with ImageMagick's import."""

import ctypes
import math
import os
import queue
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time

GREY = (0.7, 0.7, 0.7)
GRASS = (0.0, 0.8, 0.1)
ROAD = (0.2, 0.2, 0.2)
WALL = (0.7, 0.4, 0.2)
ROOF = (0.8, 0.0, 0.2)
BODY = (0.2, 0.0, 0.9)
AXLE = (0.4, 0.4, 0.4)
WHEEL = (1.0, 0.0, 0.0)
PALETTE = [GREY, GRASS, ROAD, WALL, ROOF, BODY, AXLE, WHEEL]

HELP_TEXT = [
    "Change view point:",
    "   Press keys F1, F2, ..., F9.  Movie mode: F10.",
    "Bumpiness:",
    "   Press 'b' to toggle bumpy road conditions.",
    "   Press '<' ('>') to decrease (increase) bumpiness.",
    "Fog:",
    "   Press 'f' to toggle fog effect.",
    "   Press '+' ('-') to increase (decrease) fog.",
    "Quit:",
    "   Press ESC to stop program.",
    "Keep window small for fast action!",
]

# A session of keys, by their X names, with the lines each must print.
SCRIPTED_SESSION = [
    ("F2", ["View from a panning camera inside the track."]),
    ("F3", ["View from a panning camera outside the track."]),
    ("F4", ["View from the driver's seat."]),
    ("F5", ["Looking at a house while driving around."]),
    ("F6", ["Looking back from the car in front."]),
    ("F7", ["View from another car."]),
    ("F8", ["View from a balloon: use mouse to change viewing direction."]),
    ("F9", ["View from a helicopter: move mouse to fly around."]),
    ("F1", ["Distant, fixed viewpoint."]),
    ("Left", ["Zoom angle = 90"]),
    ("Right", ["Zoom angle = 75"]),
    ("Up", ["Height = 7"]),
    ("Down", ["Height = 6"]),
    ("Down", ["Height = 5"]),
    ("f", ["It's foggy: use +/- to change fog density.", "Fog density: 0.01"]),
    ("plus", ["Fog density: 0.02"]),
    ("plus", ["Fog density: 0.04"]),
    ("minus", ["Fog density: 0.02"]),
    ("f", ["It's a clear day!"]),
    ("b", ["Bumpy road!  Use ',' and '>' to change bumpiness."]),
    ("greater", []),
    ("less", []),
    ("comma", []),
    ("b", ["Smooth road again!"]),
    # Keys without a binding print nothing: the next line is F1's.
    ("B", []), ("F", []), ("q", []), ("F11", []), ("F12", []), ("Home", []), ("Prior", []),
    ("Next", []), ("Insert", []), ("space", []), ("Return", []),
    ("F1", ["Distant, fixed viewpoint."]),
]


def wait_until(condition, timeout, what):
    """Polls condition() until it returns a true value, for at most timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def end_with_parent():
    """In a child before it runs its program: SIGTERM when the parent ends."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class XServer:
    """A private Xvfb, whatever DISPLAY says: the tests' windows never cover
    the user's work, and nothing they read back comes from another window. It
    is started with -noreset: by default an X server resets whenever its last
    client leaves, and a program connecting during that reset is refused.
    The server ends when the test that started it does, however that ends
    (an interrupted test.sh ends its tests with SIGTERM, which runs no
    cleanup)."""

    def __init__(self):
        self.process = None
        # The programs started here keep their state (the director's
        # progress) in a folder of their own, never the user's.
        self.state_home = tempfile.mkdtemp(prefix="viewpoint_state_")
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stderr=subprocess.DEVNULL, start_new_session=True, preexec_fn=end_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def env(self):
        return dict(os.environ, DISPLAY=self.display, XDG_STATE_HOME=self.state_home)

    def stop(self):
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=10)
        shutil.rmtree(self.state_home, ignore_errors=True)


class Image:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def at(self, x, y):
        """Colour (0..1) at x, y counted from the top-left corner."""
        i = (y * self.width + x) * 3
        return tuple(c / 255.0 for c in self.data[i:i + 3])

    def at_gl(self, x, y):
        """Colour at window coordinates counted from the bottom left, as GL counts them."""
        return self.at(int(x), self.height - 1 - int(y))

    def fraction_like(self, colour, tolerance=3 / 255):
        n = self.width * self.height
        like = sum(1 for k in range(n) if near(tuple(c / 255.0 for c in self.data[3 * k:3 * k + 3]), colour, tolerance))
        return like / n

    def flat_colours_only(self):
        """Every pixel shows one of the scene's flat colours (fog off)."""
        seen = set(self.data[k:k + 3] for k in range(0, len(self.data), 3))
        return all(any(near(tuple(c / 255.0 for c in rgb), colour) for colour in PALETTE) for rgb in seen)

    def part(self, x0, x1, y0=0, y1=None):
        """The columns x0 to x1 - 1 of the rows y0 to y1 - 1 (from the top; all unless given)."""
        y1 = self.height if y1 is None else y1
        rows = [self.data[(y * self.width + x0) * 3:(y * self.width + x1) * 3] for y in range(y0, y1)]
        return Image(x1 - x0, y1 - y0, b"".join(rows))

    def differs_from(self, other):
        """Fraction of pixels that differ noticeably."""
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        a, b = self.data, other.data
        differ = sum(1 for k in range(0, len(a), 3)
                     if abs(a[k] - b[k]) + abs(a[k + 1] - b[k + 1]) + abs(a[k + 2] - b[k + 2]) > 12)
        return differ / (self.width * self.height)


def near(colour, expected, tolerance=3 / 255):
    return all(abs(c - e) <= tolerance for c, e in zip(colour, expected))


def read_ppm(data):
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not match:
        raise AssertionError("not a PPM image")
    width, height = int(match.group(1)), int(match.group(2))
    if int(match.group(3)) != 255:
        raise AssertionError("expected an 8-bit PPM image")
    pixels = data[match.end():match.end() + width * height * 3]
    return Image(width, height, pixels)


def png_image(path):
    return read_ppm(subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout)


class Program:
    """One running program with its standard output collected line by line."""

    def __init__(self, server, path, title="An OpenGL Window", cwd=None, args=()):
        self.server = server
        self.title_wanted = title
        self.lines = []
        self._cond = threading.Condition()
        # Standard error goes to a file, which can neither fill up nor block.
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([path] + list(args), stdout=subprocess.PIPE, stderr=self.errors,
                                        env=server.env(), start_new_session=True, cwd=cwd)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.window = None
        self.read_from = 0
        self._windows = []
        try:
            self.window = wait_until(self._find_window, 60, "the program's window")
        except AssertionError as error:
            raise AssertionError("%s (windows of that name: %r; stderr: %s)"
                                 % (error, self._windows, self.stderr()[-2000:])) from None

    def _read(self):
        for raw in self.process.stdout:
            with self._cond:
                self.lines.append(raw.decode())
                self._cond.notify_all()

    def _x(self, *args):
        return subprocess.run(list(args), env=self.server.env(), capture_output=True, text=True, timeout=20)

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace")

    def _find_window(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended with status %d before its window appeared: %s"
                                 % (self.process.returncode, self.stderr()[-2000:]))
        found = self._x("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(self.title_wanted))
        self._windows = found.stdout.split()
        return self._windows[0] if len(self._windows) == 1 else None

    # Output -----------------------------------------------------------
    def next_lines(self, n, timeout=15):
        """The next n lines the program writes after those already read."""
        with self._cond:
            ok = self._cond.wait_for(lambda: len(self.lines) >= self.read_from + n, timeout)
            if not ok:
                raise AssertionError("expected %d more lines, got %r" % (n, self.lines[self.read_from:]))
            got = self.lines[self.read_from:self.read_from + n]
            self.read_from += n
            return got

    def unread(self):
        with self._cond:
            return self.lines[self.read_from:]

    # Input ------------------------------------------------------------
    def key(self, *names):
        """Real key presses (XTEST) delivered to the program's focused window."""
        self._x("xdotool", "windowfocus", self.window)
        for name in names:
            self._x("xdotool", "key", "--clearmodifiers", name)

    def pointer(self, x, y):
        self._x("xdotool", "mousemove", "--window", self.window, str(x), str(y))

    def drag(self, start, end, steps=10):
        """The left button held from one window position to another."""
        self._x("xdotool", "mousemove", "--window", self.window, str(start[0]), str(start[1]))
        self._x("xdotool", "mousedown", "1")
        for k in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * k // steps
            y = start[1] + (end[1] - start[1]) * k // steps
            self._x("xdotool", "mousemove", "--window", self.window, str(x), str(y))
        self._x("xdotool", "mouseup", "1")

    def resize(self, w, h):
        self._x("xdotool", "windowsize", self.window, str(w), str(h))

    def title(self):
        return self._x("xdotool", "getwindowname", self.window).stdout.strip()

    def geometry(self):
        info = self._x("xwininfo", "-id", self.window).stdout
        get = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height")

    def image(self):
        shot = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.server.env(),
                              capture_output=True, timeout=20)
        return read_ppm(shot.stdout)

    def wait_image(self, condition, what, timeout=15):
        last = [None]

        def check():
            last[0] = self.image()
            return last[0] if condition(last[0]) else None

        return wait_until(check, timeout, what)

    # Ending -----------------------------------------------------------
    def wait_exit(self, timeout=10):
        return self.process.wait(timeout=timeout)

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait(timeout=10)
        self._reader.join(timeout=5)
        self.process.stdout.close()
        self.errors.close()


# Camera arithmetic, done independently in double precision ---------------

def _sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def _unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return [c / n for c in v]


def project(point, eye, centre, fovy, width, height, up=(0, 0, 1)):
    """Window position (x right, y up from the bottom-left) of a world point."""
    f = _unit(_sub(centre, eye))
    s = _unit(_cross(f, up))
    u = _cross(s, f)
    d = _sub(point, eye)
    x, y, z = (sum(s[i] * d[i] for i in range(3)), sum(u[i] * d[i] for i in range(3)),
               -sum(f[i] * d[i] for i in range(3)))
    focal = 1 / math.tan(math.radians(fovy) / 2)
    aspect = width / height
    ndc_x, ndc_y = focal / aspect * x / -z, focal * y / -z
    return (ndc_x + 1) * width / 2, (ndc_y + 1) * height / 2


def car_point(local, angle):
    """World position of a point of the car's own frame, at a track angle."""
    c, s = math.cos(-angle), math.sin(-angle)
    x, y, z = local
    return [100 * math.sin(angle) + c * x - s * y, 100 * math.cos(angle) + s * x + c * y, z]


def temp_dir():
    path = tempfile.mkdtemp(prefix="viewpoint_e2e_")
    return path, lambda: shutil.rmtree(path, ignore_errors=True)
