"""End-to-end tests of viewpoint_drive and viewpoint_drive_basic, run as a
user meets them: real processes on a real X server, real key and pointer
events, their console output and their window's picture.

usage: e2e_test.py BUILD_DIR [unittest arguments]"""

import math
import os
import re
import subprocess
import sys
import time
import unittest

from harness import (BODY, GRASS, GREY, HELP_TEXT, ROAD, ROOF, SCRIPTED_SESSION, WALL, WHEEL, Program, XServer,
                     car_point, near, png_image, project, temp_dir, wait_until)

BUILD = None
SERVER = None
MOVIE_LINE = re.compile(r"^Time: (\d+)\.  Next change: (\d+)\.\n$")

# Places of the distant view (eye (250, 0, 100), looking at the origin, 50
# degree field of view) with the colour they show when fog is off. The road
# points lie outside the car's lane so the moving car never covers them.
VIEW0_PROBES = [
    ("grass at the centre", (0, 0, 0), GRASS),
    ("road behind the centre", (-107, 0, 0), ROAD),
    ("road on the left", (0, -107, 0), ROAD),
    ("road on the right", (0, 107, 0), ROAD),
    ("roof of house 2", (5, 70, 12.5), ROOF),
    ("east wall of house 6", (20, -60, 5), WALL),
    ("east wall of house 4", (50, 120, 5), WALL),
]


def setUpModule():
    global SERVER
    SERVER = XServer()


def tearDownModule():
    SERVER.stop()


# The routines the director's link wraps: the one list both builds link by.
SEAM_LIST = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "cmake", "seam.txt"))


def wrapped_routines():
    with open(SEAM_LIST) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def program_path(name):
    return os.path.join(BUILD, name)


def view0_matches(image, eye=(250, 0, 100), fovy=50):
    """All distant-view probes show their colour, the corners the background
    and the car is somewhere in sight."""
    w, h = image.width, image.height
    for _, point, colour in VIEW0_PROBES:
        x, y = project(point, eye, (0, 0, 0), fovy, w, h)
        if not (0 <= x < w and 0 <= y < h):
            continue  # out of a narrow window's sight
        if not near(image.at_gl(x, y), colour):
            return False
    corners = [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)]
    if not all(near(image.at(x, y), GREY) for x, y in corners):
        return False
    return image.fraction_like(BODY) > 0


def session_members(session):
    """The live processes of a session."""
    members = []
    for name in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z" and int(fields[3]) == session:
            members.append(int(name))
    return members


def only_background(image):
    return image.fraction_like(GREY, 2 / 255) == 1.0


class Session(unittest.TestCase):
    """Each test starts the program it needs and kills whatever is left."""

    def start(self, name="viewpoint_drive"):
        program = Program(SERVER, program_path(name))
        self.addCleanup(program.close)
        self.assertEqual(program.next_lines(len(HELP_TEXT)), [line + "\n" for line in HELP_TEXT])
        return program

    def expect(self, program, key, *lines):
        program.key(key)
        self.assertEqual(program.next_lines(len(lines)), [line + "\n" for line in lines])


class Window(Session):
    def test_window_title_size_and_place(self):
        for name in ("viewpoint_drive", "viewpoint_drive_basic"):
            with self.subTest(name):
                program = self.start(name)
                self.assertEqual(program.title(), "An OpenGL Window")
                self.assertEqual(program.geometry(), (100, 100, 400, 300))
                program.key("Escape")
                self.assertEqual(program.wait_exit(), 0)

    def test_escape_and_end_quit_with_status_zero(self):
        for name in ("viewpoint_drive", "viewpoint_drive_basic"):
            for key in ("Escape", "End"):
                with self.subTest(program=name, key=key):
                    program = self.start(name)
                    program.key(key)
                    self.assertEqual(program.wait_exit(), 0)
                    self.assertEqual(program.unread(), [])

    def test_no_display_fails_at_once_with_a_message(self):
        no_server = dict(os.environ, DISPLAY=":4095")
        unset = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        for name in ("viewpoint_drive", "viewpoint_drive_basic"):
            for env in (no_server, unset):
                with self.subTest(program=name, display=env.get("DISPLAY")):
                    started = time.monotonic()
                    done = subprocess.run([program_path(name)], env=env, capture_output=True, text=True, timeout=20)
                    self.assertLess(time.monotonic() - started, 10)
                    self.assertNotEqual(done.returncode, 0)
                    self.assertIn("failed to open display", done.stderr)
                    self.assertEqual(done.stdout, "")


class Messages(Session):
    SCRIPT = SCRIPTED_SESSION

    def test_scripted_session_prints_every_message_in_order(self):
        for name in ("viewpoint_drive", "viewpoint_drive_basic"):
            with self.subTest(name):
                program = self.start(name)
                for key, lines in self.SCRIPT:
                    program.key(key)
                    if lines:
                        self.assertEqual(program.next_lines(len(lines)), [l + "\n" for l in lines], key)
                program.key("End")
                self.assertEqual(program.wait_exit(), 0)
                self.assertEqual(program.unread(), [])

    def test_movie_mode_logs_each_cut_until_a_view_key(self):
        program = self.start()
        self.expect(program, "F10", "Movie mode: views change at random intervals.")
        first = program.next_lines(1)[0]
        match = MOVIE_LINE.match(first)
        self.assertIsNotNone(match, first)
        self.assertTrue(2000 <= int(match.group(2)) <= 2199, first)
        # The second cut comes 2000 to 2199 ticks after the first switch time.
        started = time.monotonic()
        second = program.next_lines(1, timeout=120)[0]
        interval = time.monotonic() - started
        match2 = MOVIE_LINE.match(second)
        self.assertIsNotNone(match2, second)
        self.assertTrue(2000 <= int(match2.group(2)) - int(match.group(2)) <= 2199, second)
        self.assertGreaterEqual(int(match2.group(1)), int(match.group(1)))
        # After F1 no cut comes, even in twice the time a cut took.
        self.expect(program, "F1", "Distant, fixed viewpoint.")
        time.sleep(min(2 * interval + 0.5, 60))
        self.assertEqual(program.unread(), [])
        # F10 again restarts the schedule: a cut at once.
        self.expect(program, "F10", "Movie mode: views change at random intervals.")
        again = MOVIE_LINE.match(program.next_lines(1)[0])
        self.assertIsNotNone(again)
        self.assertTrue(2000 <= int(again.group(2)) <= 2199)


class Pictures(Session):
    def test_distant_view_shows_every_surface_in_its_colour(self):
        program = self.start()
        program.wait_image(view0_matches, "the distant view with its colours")

    def test_every_other_view_looks_different(self):
        program = self.start()
        distant = program.wait_image(view0_matches, "the distant view")
        for number, key in enumerate(["F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"], start=1):
            with self.subTest(view=number):
                program.key(key)
                program.next_lines(1)
                program.wait_image(lambda image: image.differs_from(distant) > 0.05, "view %d" % number)
        program.key("F1")
        program.next_lines(1)
        # F4 left height 6 and a 75 degree field of view behind: the distant
        # view now looks from (250, 0, 120).
        program.wait_image(lambda image: view0_matches(image, eye=(250, 0, 120), fovy=75),
                           "the distant view from height 120 with a 75 degree field of view")

    def test_reduced_program_shows_only_background_without_a_camera(self):
        program = self.start("viewpoint_drive_basic")
        program.wait_image(view0_matches, "the distant view")
        height = 5
        for number, key in [(1, "F2"), (2, "F3"), (3, "F4"), (5, "F6"), (6, "F7"), (7, "F8"), (8, "F9")]:
            with self.subTest(view=number):
                program.key(key)
                program.next_lines(1)
                program.wait_image(only_background, "background only in view %d" % number)
                # The pointer and the arrows change nothing there.
                height = 6 if key == "F4" else height
                program.pointer(30, 40)
                program.key("Up")
                height += 1
                self.assertEqual(program.next_lines(1), ["Height = %d\n" % height])
                self.assertTrue(only_background(program.image()))
        program.key("F1")
        program.next_lines(1)
        program.wait_image(lambda image: view0_matches(image, eye=(250, 0, 20 * height), fovy=75),
                           "the distant view again")

    def test_resized_window_keeps_the_perspective(self):
        program = self.start()
        program.wait_image(view0_matches, "the distant view")
        for w, h in [(800, 600), (600, 300), (200, 400)]:
            with self.subTest(size=(w, h)):
                program.resize(w, h)
                program.wait_image(lambda image: (image.width, image.height) == (w, h) and view0_matches(image),
                                   "the distant view filling %d x %d" % (w, h))

    def test_fog_blends_the_scene_towards_the_background(self):
        program = self.start()
        program.wait_image(view0_matches, "the distant view")
        self.expect(program, "f", "It's foggy: use +/- to change fog density.", "Fog density: 0.01")
        # Exponential fog: the grass at the centre, 269 units from the eye,
        # keeps exp(-0.01 * 269) of its own colour.
        distance = math.sqrt(250 ** 2 + 100 ** 2)
        keep = math.exp(-0.01 * distance)
        fogged = tuple(keep * g + (1 - keep) * 0.7 for g in GRASS)
        program.wait_image(lambda image: near(image.at_gl(200, 150), fogged, 6 / 255), "fogged grass")

    def test_pointer_steers_the_balloon_and_the_helicopter(self):
        program = self.start()
        program.wait_image(view0_matches, "the distant view")
        program.key("F8")
        program.next_lines(1)
        # The balloon aims at (200 mx, 200 my, 0), seen at the window centre.
        for (x, y), colour in [((200, 150), GRASS), ((300, 150), ROAD), ((0, 0), GREY), ((150, 150), GRASS)]:
            with self.subTest(balloon=(x, y)):
                program.pointer(x, y)
                program.wait_image(lambda image: near(image.at_gl(200, 150), colour), "balloon aim at %r" % (colour,))
        # The helicopter straight above the centre looks down with -x up:
        # the road crosses the window's middle row 100 units either side.
        program.key("F9")
        program.next_lines(1)
        program.pointer(200, 150)
        eye = (0, 0, 200)
        right = project((0, 105, 0), eye, (0, 0, 0), 50, 400, 300, up=(-1, 0, 0))
        left = project((0, -105, 0), eye, (0, 0, 0), 50, 400, 300, up=(-1, 0, 0))
        self.assertGreater(right[0], 200)
        above = program.wait_image(
            lambda image: near(image.at_gl(*right), ROAD) and near(image.at_gl(*left), ROAD)
            and near(image.at_gl(200, 150), GRASS), "the helicopter above the centre")
        program.pointer(300, 150)
        program.wait_image(lambda image: image.differs_from(above) > 0.05, "the helicopter moved")


DIRECTOR_HELP = [
    "Viewpoint Director:",
    "   Left: the view.  Right: its camera and viewing volume, seen from outside.",
    "   Press 'r' to switch between the full and the reduced camera routine.",
    "   Drag in the right half to turn the overview, use the wheel to zoom it;",
    "   press 'o' to turn it back.",
    "   Press A (D) to turn it left (right), W (S) to raise (lower) its camera,",
    "   z (Z) to zoom it out (in).",
    "   Press 'p' to pause the car (and drive on), 's' to step it by one tick.",
    "   Press 'm' to show the matrices, 'w' to save the picture.",
    "   Press 'g' to step through the camera routine, 'G' to see it whole.",
    "   Click the view or the overview to follow a point, 'P' to type one, 'X' to",
    "   stop; 'u' swaps turn and move.",
    "   Press J (L) and I (K) to steer views 7 and 8 left (right) and up (down), as",
    "   the pointer over the view does.",
    "Your camera:",
    "   Press 'c' to take the camera on screen, 'R' its routine as text to edit;",
    "   F1 to F9 go back to the views.",
    "   Press [ (]) to choose the previous (next) argument, ; (') to decrease",
    "   (increase) it, or drag a number of its code sideways (finer with Shift).",
    "   Press : (\") to decrease (increase) it by ten steps, = to type its value",
    "   (Enter sets it, Backspace deletes, Escape cancels).",
    "   Press 't' to switch between gluPerspective, glFrustum and glOrtho.",
    "   Press 'n' to see the overview in the eye's frame, then after projection;",
    "   'l' to print the state.",
    "Exercises:",
    "   Press 'e' to work on shots to reproduce with your camera, 'j' ('k') for the",
    "   previous (next), 'v' for the target or the overview, 'd' for the difference,",
    "   'a' to show the answer, 'h' for its hint; 'x' prints your camera's shot as",
    "   an entry for an exercises file.",
]

# The director's window: the panel of text at the top, the view and the
# overview side by side below it.
PANEL = 180


def view_of(image):
    return image.part(0, 400, PANEL, PANEL + 300)


def overview_of(image):
    return image.part(400, 800, PANEL, PANEL + 300)


class Director(Session):
    def start(self, cwd=None):
        program = Program(SERVER, program_path("viewpoint_director"), title="Viewpoint Director", cwd=cwd)
        self.addCleanup(program.close)
        self.assertEqual(program.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP)),
                         [line + "\n" for line in HELP_TEXT + DIRECTOR_HELP])
        return program

    def test_window_keys_routine_switch_and_escape(self):
        program = self.start()
        self.assertEqual(program.title(), "Viewpoint Director")
        self.assertEqual(program.geometry(), (100, 100, 800, 480))
        # The view is the distant view, as viewpoint_drive shows it.
        program.wait_image(lambda image: view0_matches(view_of(image)), "the distant view on the left")
        self.expect(program, "F4", "View from the driver's seat.")
        self.expect(program, "Left", "Zoom angle = 90")
        self.expect(program, "F2", "View from a panning camera inside the track.")
        self.expect(program, "r", "Camera routine: reduced, a camera for the distant view only.")
        program.wait_image(lambda image: only_background(view_of(image)), "the reduced routine's view 1")
        self.assertFalse(only_background(overview_of(program.image())))
        self.expect(program, "r", "Camera routine: full, a camera for every view.")
        program.wait_image(lambda image: not only_background(view_of(image)), "the full routine's view 1")
        self.expect(program, "f", "It's foggy: use +/- to change fog density.", "Fog density: 0.01")
        program.key("Escape")
        self.assertEqual(program.wait_exit(), 0)

    def test_dragging_in_the_right_half_turns_the_overview(self):
        program = self.start()
        program.wait_image(lambda image: view0_matches(view_of(image)), "the distant view on the left")
        before = overview_of(program.image())
        # Without a drag only the car moves there.
        self.assertLess(overview_of(program.image()).differs_from(before), 0.02)
        program.drag((600, PANEL + 150), (700, PANEL + 120))
        turned = overview_of(program.wait_image(lambda image: overview_of(image).differs_from(before) > 0.05,
                                                "the overview turned"))
        self.expect(program, "o", "Overview turned back to its start.")
        program.wait_image(lambda image: overview_of(image).differs_from(turned) > 0.05, "the overview back")
        program.key("End")
        self.assertEqual(program.wait_exit(), 0)

    def test_a_state_text_starts_it_and_a_bad_one_ends_it_before_its_window(self):
        done = subprocess.run([program_path("viewpoint_director"), "--state", "view=3&zoom=190"],
                              env=SERVER.env(), capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stderr, 'viewpoint_director: State text: "zoom" takes a field of view between 0 and '
                                      '180 degrees, not so small that single precision cannot scale by it, not '
                                      '"190".\n')
        self.assertEqual(done.stdout, "")

        program = Program(SERVER, program_path("viewpoint_director"), title="Viewpoint Director",
                          args=["--state", "camera=250,0,100,0,0,0,0,0,1&perspective=50,1,500&angle=1&paused"])
        self.addCleanup(program.close)
        program.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        # Your camera at the distant view's arguments is the distant view.
        program.wait_image(lambda image: view0_matches(view_of(image)), "the distant view from your camera")
        self.expect(program, "l", "State: camera=250,0,100,0,0,0,0,0,1&perspective=50,1,500&angle=1&paused")
        self.expect(program, "F2", "View from a panning camera inside the track.")
        self.expect(program, "l", "State: view=1&angle=1&paused")
        program.key("Escape")
        self.assertEqual(program.wait_exit(), 0)

    def test_exercises_of_ones_own_are_read_or_refused_and_told_when_solved(self):
        folder, remove = temp_dir()
        self.addCleanup(remove)
        bad = os.path.join(folder, "bad.json")
        with open(bad, "w") as f:
            f.write('[{"title": "Mine", "task": "Do it.", "target": "camera=250,0,100,0,0,0,0,0,1", "hint": 1}]')
        done = subprocess.run([program_path("viewpoint_director"), "--exercises", bad], env=SERVER.env(),
                              capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stderr, "viewpoint_director: %s: Exercises: entry 1, \"hint\": it takes a string.\n" % bad)
        good = os.path.join(folder, "good.json")
        with open(good, "w") as f:
            f.write('[{"title": "The distant view", "task": "Find it.", '
                    '"target": "camera=250,0,100,0,0,0,0,0,1&angle=1&paused"}]')
        program = Program(SERVER, program_path("viewpoint_director"), title="Viewpoint Director",
                          args=["--exercises", good])
        self.addCleanup(program.close)
        program.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        # Your camera starts as the distant view's: the target at once.
        self.expect(program, "e", "Exercise 1 of 1: The distant view. Find it.", "Solved: exercise 1, The distant view.")
        # A parallel projection is no answer to a perspective target.
        self.expect(program, "t", "Your camera's projection: glFrustum, with the same near-plane window.")
        self.expect(program, "t", "Your camera's projection: glOrtho, with the same near-plane window.")
        self.expect(program, "t", "Your camera's projection: gluPerspective, with the same near-plane window.",
                    "Solved: exercise 1, The distant view.")
        program.key("Escape")
        self.assertEqual(program.wait_exit(), 0)

    def test_the_seam_is_in_the_directors_link_alone(self):
        def symbols(name, *options):
            return subprocess.run(["nm"] + list(options) + [program_path(name)], check=True, capture_output=True,
                                  text=True).stdout
        for name in ("viewpoint_drive", "viewpoint_drive_basic"):
            with self.subTest(name):
                self.assertNotIn("__wrap_", symbols(name))
                self.assertRegex(symbols(name, "-D", "--undefined-only"), r"\bgluLookAt\b")
        defined = {line.split()[-1] for line in symbols("viewpoint_director", "--defined-only").splitlines()}
        routines = wrapped_routines()
        self.assertTrue(routines, SEAM_LIST)
        for routine in routines:
            self.assertTrue("__wrap_" + routine in defined,
                            "viewpoint_director defines no __wrap_%s for %s" % (routine, SEAM_LIST))

    def test_pause_step_matrices_and_saving_the_picture(self):
        folder, remove = temp_dir()
        self.addCleanup(remove)
        program = self.start(cwd=folder)
        # The panning camera follows the car: its picture changes with every tick.
        self.expect(program, "F2", "View from a panning camera inside the track.")
        self.expect(program, "p", "Car paused: press 's' to step it by one tick, 'p' to drive on.")
        # The frame on screen when the message comes may be older than the
        # key: the picture is taken once two in a row agree.
        previous = [None]

        def unchanged(image):
            view = view_of(image)
            agrees = previous[0] is not None and view.data == previous[0].data
            previous[0] = view
            return agrees

        still = view_of(program.wait_image(unchanged, "a picture that holds still"))
        time.sleep(0.5)
        self.assertEqual(view_of(program.image()).data, still.data, "the car moved while paused")
        program.key("s")
        line = program.next_lines(1)[0]
        self.assertRegex(line, r"^One tick: the car's angle is \d+(\.\d+)?(e-?\d+)? rad\.\n$")
        self.expect(program, "m", "Matrices shown.")
        self.expect(program, "w", "Picture saved as viewpoint_director_001.png.")
        saved = png_image(os.path.join(folder, "viewpoint_director_001.png"))
        self.assertEqual((saved.width, saved.height), (800, 480))
        self.assertLess(saved.differs_from(program.image()), 0.01)
        self.expect(program, "p", "The car drives on.")
        program.wait_image(lambda image: view_of(image).differs_from(still) > 0.001, "the car driving again")
        program.key("Escape")
        self.assertEqual(program.wait_exit(), 0)


# Every line the programs may print, apart from the help text.
KNOWN_LINE = re.compile(
    r"^(Distant, fixed viewpoint\.|View from a panning camera (in|out)side the track\.|View from the driver's seat\."
    r"|Looking at a house while driving around\.|Looking back from the car in front\.|View from another car\."
    r"|View from a balloon: use mouse to change viewing direction\."
    r"|View from a helicopter: move mouse to fly around\.|Movie mode: views change at random intervals\."
    r"|Time: \d+\.  Next change: \d+\.|Zoom angle = (?P<zoom>\S+)|Height = (?P<height>\S+)"
    r"|Fog density: (?P<fog>\S+)|It's foggy: use \+/- to change fog density\.|It's a clear day!"
    r"|Bumpy road!  Use ',' and '>' to change bumpiness\.|Smooth road again!)\n$")


class Reliability(Session):
    STORM_KEYS = ["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "Left", "Up", "Right", "Down",
                  "plus", "minus", "less", "greater", "comma", "b", "f",
                  "B", "F", "q", "a", "1", "F11", "F12", "Home", "Prior", "Next", "Insert", "space", "Return"]

    def check_lines_sound(self, lines):
        for line in lines:
            match = KNOWN_LINE.match(line)
            self.assertIsNotNone(match, line)
            for name in ("zoom", "height", "fog"):
                if match.group(name) is not None:
                    value = float(match.group(name))
                    self.assertTrue(math.isfinite(value), line)
                    if name == "zoom":
                        self.assertTrue(0 < value < 180, line)

    def settle(self, program, lines):
        """Back to a known state: smooth road, no fog, the distant view from
        the driver's-seat height and field of view, in a 400 x 300 window."""
        program.resize(400, 300)
        program.key("b")
        if program.next_lines(1) == ["Bumpy road!  Use ',' and '>' to change bumpiness.\n"]:
            self.expect(program, "b", "Smooth road again!")
        fog_lines = [l for l in lines if l.startswith(("It's foggy", "It's a clear day"))]
        if fog_lines and fog_lines[-1].startswith("It's foggy"):
            self.expect(program, "f", "It's a clear day!")
        self.expect(program, "F4", "View from the driver's seat.")
        self.expect(program, "F1", "Distant, fixed viewpoint.")
        program.wait_image(lambda image: (image.width, image.height) == (400, 300)
                           and view0_matches(image, eye=(250, 0, 120), fovy=75), "the distant view after the storm")

    def test_input_storm(self):
        import random
        chance = random.Random(20261221)
        program = self.start()
        ends = time.monotonic() + 10
        while time.monotonic() < ends:
            command = []
            for _ in range(25):
                roll = chance.random()
                if roll < 0.6:
                    command += ["key", "--clearmodifiers", chance.choice(self.STORM_KEYS)]
                elif roll < 0.9:
                    command += ["mousemove", "--window", program.window,
                                str(chance.randint(-60, 460)), str(chance.randint(-60, 360))]
                else:
                    size = chance.choice([(1, 1), (1, 300), (400, 1), (chance.randint(1, 600), chance.randint(1, 500))])
                    command += ["windowsize", program.window, str(size[0]), str(size[1])]
            program._x("xdotool", "windowfocus", program.window)
            program._x("xdotool", *command)
            self.assertIsNone(program.process.poll(), "the program ended during the storm")
        time.sleep(0.5)
        self.assertIsNone(program.process.poll())
        lines = program.unread()
        program.read_from = len(program.lines)
        self.check_lines_sound(lines)
        self.settle(program, lines)
        program.key("Escape")
        self.assertEqual(program.wait_exit(), 0)

    def test_held_keys_keep_the_state_finite(self):
        program = self.start()
        self.expect(program, "b", "Bumpy road!  Use ',' and '>' to change bumpiness.")
        held = [("plus", "Fog density: "), ("greater", None), ("Left", "Zoom angle = "), ("Up", "Height = "),
                ("Right", "Zoom angle = "), ("Down", "Height = "), ("minus", "Fog density: "), ("less", None)]
        for key, prefix in held:
            with self.subTest(key=key):
                program._x("xdotool", "windowfocus", program.window)
                program._x("xdotool", "key", "--repeat", "300", "--delay", "1", key)
                if prefix:
                    lines = program.next_lines(300, timeout=60)
                    self.assertTrue(all(l.startswith(prefix) for l in lines), lines[-1])
                    self.check_lines_sound(lines)
                # Frames still come, drawn in the scene's own colours.
                program.wait_image(lambda image: image.flat_colours_only(), "a sound picture after holding " + key)
        self.assertIsNone(program.process.poll())
        self.settle(program, [])
        program.key("Escape")
        self.assertEqual(program.wait_exit(), 0)


class Snapshot(unittest.TestCase):
    def test_snapshot_of_the_distant_view_matches_the_documented_camera(self):
        folder, remove = temp_dir()
        self.addCleanup(remove)
        out = os.path.join(folder, "view0.png")
        angle = math.pi / 2
        subprocess.run([program_path("viewpoint_snapshot"), "--out", out, "--view", "0", "--angle", repr(angle)],
                       env=SERVER.env(), check=True, timeout=60)
        image = png_image(out)
        self.assertEqual((image.width, image.height), (400, 300))
        self.assertTrue(view0_matches(image))
        eye = (250, 0, 100)
        for what, local, colour in [("near rear wheel", (3, 3, 2), WHEEL), ("top of the body", (4.13, 0, 4.2), BODY)]:
            x, y = project(car_point(local, angle), eye, (0, 0, 0), 50, 400, 300)
            self.assertTrue(near(image.at_gl(x, y), colour), what)

    def test_snapshot_draws_a_director_state(self):
        folder, remove = temp_dir()
        self.addCleanup(remove)
        pictures = []
        for state in ("view=0&angle=1&paused", "camera=250,0,100,0,0,0,0,0,1&perspective=50,1,500&angle=1&paused"):
            out = os.path.join(folder, "state.png")
            done = subprocess.run([program_path("viewpoint_snapshot"), "--out", out, "--program", "viewpoint_director",
                                   "--state", state], env=SERVER.env(), check=True, timeout=60, capture_output=True,
                                  text=True)
            self.assertEqual(done.stdout, "", "a tool prints no help text")
            pictures.append(png_image(out))
        self.assertEqual((pictures[0].width, pictures[0].height), (800, 480))
        self.assertEqual(view_of(pictures[0]).data, view_of(pictures[1]).data)
        self.assertTrue(view0_matches(view_of(pictures[1])))
        bad = subprocess.run([program_path("viewpoint_snapshot"), "--out", os.path.join(folder, "bad.png"),
                              "--program", "viewpoint_director", "--state", "fog=-1"],
                             env=SERVER.env(), capture_output=True, text=True, timeout=60)
        self.assertEqual(bad.returncode, 2)
        self.assertIn('State text: "fog" takes a fog density of 0 or more, not "-1".', bad.stderr)

    def test_snapshot_with_no_display_draws_on_a_server_of_its_own(self):
        folder, remove = temp_dir()
        self.addCleanup(remove)
        options = ["--program", "viewpoint_director", "--view", "3", "--angle", "1.0", "--height", "6", "--zoom", "75"]
        on_server = os.path.join(folder, "on_server.png")
        subprocess.run([program_path("viewpoint_snapshot"), "--out", on_server] + options, env=SERVER.env(),
                       check=True, timeout=60)
        unset = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        for env in (unset, dict(os.environ, DISPLAY=":4095")):
            with self.subTest(display=env.get("DISPLAY")):
                out = os.path.join(folder, "alone.png")
                process = subprocess.Popen([program_path("viewpoint_snapshot"), "--out", out] + options, env=env,
                                           start_new_session=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                stdout, stderr = process.communicate(timeout=60)
                self.assertEqual((process.returncode, stdout, stderr), (0, b"", b""))
                self.assertEqual(png_image(out).data, png_image(on_server).data)
                # Its server went with it: nothing is left in its session.
                wait_until(lambda: not session_members(process.pid), 10, "the snapshot's Xvfb gone")

    def test_snapshot_says_in_a_line_when_it_has_no_display_nor_xvfb(self):
        folder, remove = temp_dir()
        self.addCleanup(remove)
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env["PATH"] = folder
        done = subprocess.run([program_path("viewpoint_snapshot"), "--out", os.path.join(folder, "x.png")], env=env,
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr, "viewpoint_snapshot: no display: DISPLAY is unset or cannot be opened, "
                                      "and no Xvfb started (apt-get install xvfb)\n")
        self.assertFalse(os.path.exists(os.path.join(folder, "x.png")))

    def test_snapshot_sizes_and_views(self):
        folder, remove = temp_dir()
        self.addCleanup(remove)
        pictures = {}
        for view in range(9):
            out = os.path.join(folder, "view%d.png" % view)
            done = subprocess.run([program_path("viewpoint_snapshot"), "--out", out, "--view", str(view), "--angle",
                                   "1.0", "--size", "320x240"], env=SERVER.env(), check=True, timeout=60,
                                  capture_output=True, text=True)
            self.assertEqual(done.stdout, "", "a tool prints no help text")
            pictures[view] = png_image(out)
            self.assertEqual((pictures[view].width, pictures[view].height), (320, 240))
        for view in range(1, 9):
            self.assertGreater(pictures[view].differs_from(pictures[0]), 0.05, "view %d" % view)


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
