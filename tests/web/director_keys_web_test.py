"""The director's page in a real browser: every key of its key table, pressed
as the keyboard gives it to the picture, reaches that key's row, which says
so on the page's console; Escape while a value or a point is typed stops the
typing and the program goes on; outside typing Escape and End end it.

usage: director_keys_web_test.py WEB_BUILD_DIR PRINT_KEY_TABLE [unittest arguments]"""

import os
import subprocess
import sys
import unittest

from selenium.webdriver.common.keys import Keys

from browser import Browser, Page
from served_site import Site

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import HELP_TEXT  # noqa: E402
from e2e_test import DIRECTOR_HELP  # noqa: E402

WEB_BUILD = PRINT_KEY_TABLE = None
SITE = BROWSER = None

# The keys as the key table's printer names them, as the browser sends them.
SPECIAL = {"ESC": Keys.ESCAPE, "END": Keys.END, "LEFT": Keys.LEFT, "UP": Keys.UP, "RIGHT": Keys.RIGHT,
           "DOWN": Keys.DOWN}
SPECIAL.update({"F%d" % n: getattr(Keys, "F%d" % n) for n in range(1, 11)})

TYPING = "Type a value for eye x (now 250): Enter sets it, Backspace deletes."
MOVIE = "Movie mode: views change at random intervals."

# One session on one page, from its start (view 0, the car driving): each
# step a key, by its table name, and the beginnings of the lines it prints.
# Each key's lines are its row's alone; a key that prints nothing ('<', ','
# and '>') is followed by 'l', whose state text says what it did.
SESSION = [
    ("r", ["Camera routine: reduced, a camera for the distant view only."]),
    ("r", ["Camera routine: full, a camera for every view."]),
    ("A", ["Overview: azimuth -55, elevation 30 degrees."]),
    ("D", ["Overview: azimuth -60, elevation 30 degrees."]),
    ("W", ["Overview: azimuth -60, elevation 35 degrees."]),
    ("S", ["Overview: azimuth -60, elevation 30 degrees."]),
    ("Z", ["Overview zoom: 1.15."]),
    ("z", ["Overview zoom: 1."]),
    ("A", ["Overview: azimuth -55, elevation 30 degrees."]),
    ("o", ["Overview turned back to its start."]),
    ("m", ["Matrices shown."]),
    ("w", ["Picture saved as viewpoint_director.png (a download)."]),
    ("g", ["Step 1 of 5: gluLookAt(250, 0, 100,  0, 0, 0,  0, 0, 1)"]),
    ("G", ["The whole camera routine is drawn again."]),
    ("u", ["Turn and move are swapped in views 3 to 6 (F4 to F7) alone, whose routine turns and moves the world "
           "about the car: nothing changed."]),
    ("l", ["State: view=0"]),
    ("X", ["No point followed."]),
    ("J", ["Pointer at (-0.125, 0): views 7 and 8 follow it."]),
    ("L", ["Pointer at (0, 0): views 7 and 8 follow it."]),
    ("I", ["Pointer at (0, -0.125): views 7 and 8 follow it."]),
    ("K", ["Pointer at (0, 0): views 7 and 8 follow it."]),
    ("p", ["Car paused: press 's' to step it by one tick, 'p' to drive on."]),
    ("s", ["One tick: the car's angle is "]),
    ("LEFT", ["Zoom angle = 60"]),
    ("RIGHT", ["Zoom angle = 50"]),
    ("UP", ["Height = 6"]),
    ("DOWN", ["Height = 5"]),
    # R prints the view's routine as its text, ended by an empty line.
    ("R", ["Your routine: view 0's camera routine (full) as text; F1 to F9 go back to the views:",
           "// View 0: distant, fixed; its elevation follows the camera height twenty-fold.",
           "// The program's projection, set again each frame.",
           "glMatrixMode(GL_PROJECTION);", "glLoadIdentity();", "gluPerspective(zoom, aspect, 1.0, 500.0);",
           "glMatrixMode(GL_MODELVIEW);", "glLoadIdentity();", "gluLookAt(250, 0, 20 * height,  0, 0, 0,  0, 0, 1);",
           "draw_scenery();", "glTranslatef(car_x_pos, car_y_pos, car_z_pos);",
           "glRotatef(degrees(car_direction), 0, 0, -1);", "draw_car();", ""]),
    ("c", ["Your camera: taken from view 0 (full routine); F1 to F9 go back to the views."]),
    ("]", ["eye y = 0"]),
    ("[", ["eye x = 250"]),
    (";", ["eye x = 249"]),
    ("'", ["eye x = 250"]),
    (":", ["eye x = 240"]),
    ('"', ["eye x = 250"]),
    ("=", [TYPING]),
    ("4", ["eye x = 4_"]),
    ("ESC", ["Typing stopped: eye x stays 250."]),
    ("P", ["Type a point to follow as x, y, z: Enter follows it, Backspace deletes."]),
    ("1", ["point = 1_"]),
    ("ESC", ["Typing stopped: the point stays."]),
    ("t", ["Your camera's projection: glFrustum, with the same near-plane window."]),
    ("n", ["Overview: the eye's own frame: the camera at the origin, looking down -z."]),
    ("l", ["State: camera=250,0,100,0,0,0,-0.371391,0,0.928477&frustum="]),
    ("h", ["Hints belong to the exercises: press 'e' to start them."]),
    ("x", ["An entry for an exercises file (give it a title and a task of its own):", "{"]),
    ("e", ["Exercise 1 of 23: "]),
    ("k", ["Exercise 2 of 23: "]),
    ("j", ["Exercise 1 of 23: "]),
    ("v", ["Right half: the overview."]),
    ("d", ["Difference shown: the pixels that disagree are magenta."]),
    ("a", ["The answer to exercise 1 is now your camera; the exercise counts as shown, not solved."]),
    ("e", ["Exercises left: the right half shows the overview."]),
    ("f", ["It's foggy: use +/- to change fog density.", "Fog density: 0.01"]),
    ("+", ["Fog density: 0.02"]),
    ("-", ["Fog density: 0.01"]),
    ("b", ["Bumpy road!  Use ',' and '>' to change bumpiness."]),
    ("<", []), ("l", ["State: "]), # checked below: bumps=0.05
    (",", []), ("l", ["State: "]), # bumps=0.025
    (">", []), ("l", ["State: "]), # bumps=0.05
    ("F2", ["View from a panning camera inside the track."]),
    ("l", ["State: view=1&"]),
    ("F3", ["View from a panning camera outside the track."]),
    ("F4", ["View from the driver's seat."]),
    ("u", ["Top left of the right half: turn and move swapped, beside the view."]),
    ("u", ["Turn and move as the routine makes them."]),
    ("F5", ["Looking at a house while driving around."]),
    ("F6", ["Looking back from the car in front."]),
    ("F7", ["View from another car."]),
    ("F8", ["View from a balloon: use mouse to change viewing direction."]),
    ("F9", ["View from a helicopter: move mouse to fly around."]),
    ("F1", ["Distant, fixed viewpoint."]),
    ("F10", [MOVIE]),
]
BUMPS = ["bumps=0.05", "bumps=0.025", "bumps=0.05"]


def setUpModule():
    global SITE, BROWSER
    SITE = Site(WEB_BUILD)
    BROWSER = Browser()


def tearDownModule():
    BROWSER.quit()
    SITE.stop()


def table_keys():
    """Every key of the key table, by the name its printer gives it."""
    out = subprocess.run([PRINT_KEY_TABLE, "--every"], capture_output=True, text=True, check=True).stdout
    return {line.split("\t", 1)[0] for line in out.splitlines()}


class DirectorKeys(unittest.TestCase):
    def open_director(self):
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html"))
        page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        return page

    def press(self, page, name):
        page.key(SPECIAL.get(name, name))

    def test_every_key_of_the_table_reaches_its_row(self):
        pressed = {name for name, _ in SESSION} | {"END"}
        self.assertEqual(pressed - {"4", "1"}, table_keys(), "a step for each key of the table, and for no other")
        page = self.open_director()
        states, previous = [], None
        for name, starts in SESSION:
            self.press(page, name)
            got = page.next_lines(len(starts)) if starts else []
            for line, start in zip(got, starts):
                self.assertTrue(line.startswith(start), "%s: %r, not %r" % (name, line, start))
            if name == "l" and previous in ("<", ",", ">"):
                states.append(got[0])
            previous = name
        self.assertTrue("Running" in page.status(), page.status())
        self.assertEqual([[f for f in s.split("&") if f.startswith("bumps=")] for s in states], [[b] for b in BUMPS])
        # Movie mode goes on until a view key; End then ends the program.
        self.press(page, "F1")
        while page.next_lines(1)[0] != "Distant, fixed viewpoint.":
            pass
        self.press(page, "END")
        page.wait_for_end()
        self.assertIn("The program ended with status 0.", page.status())
        self.assertEqual(page.errors(), [])

    def test_escape_while_typing_stops_the_typing_and_the_program_goes_on(self):
        page = self.open_director()
        for typed, said in (("=42", "Typing stopped: eye x stays 250."), ("=", "Typing stopped: eye x stays 250."),
                            ("P3,", "Typing stopped: the point stays."), ("P", "Typing stopped: the point stays.")):
            for key in typed:
                page.key(key)
            page.next_lines(len(typed))
            page.key(Keys.ESCAPE)
            self.assertEqual(page.next_lines(1), [said], typed)
            self.assertTrue(page.status().startswith("Running"), page.status())
        # The keys do what they do again: the fog comes on.
        page.key("f")
        self.assertEqual(page.next_lines(2), ["It's foggy: use +/- to change fog density.", "Fog density: 0.01"])
        # Outside typing, Escape ends the program as it did.
        page.key(Keys.ESCAPE)
        page.wait_for_end()
        self.assertIn("The program ended with status 0.", page.status())
        self.assertEqual(page.errors(), [])


if __name__ == "__main__":
    WEB_BUILD = sys.argv.pop(1)
    PRINT_KEY_TABLE = sys.argv.pop(1)
    unittest.main()
