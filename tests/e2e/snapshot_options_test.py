"""The snapshot tool's options, each at its edge: a value the director's
state text takes gives a picture of the size asked for, one it refuses ends
the tool with status 2 and the state text's reason in one line, naming the
option; a size of no pixels is refused, not taken for the program's own.

    snapshot_options_test.py VIEWPOINT_SNAPSHOT   (on an X server: with_display.sh)
"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

SNAPSHOT = None

ZOOM = ('"zoom" takes a field of view between 0 and 180 degrees, not so small that single precision cannot '
        'scale by it')
HEIGHT = '"height" takes a number that single precision can place the views\' eyes by (about 9e17 at most)'

# Option and value, the line the tool writes (None: it draws), and the
# program when not viewpoint_drive.
CASES = [
    (["--zoom", "nan"], "--zoom: " + ZOOM + ', not "nan".'),
    (["--zoom", "180"], "--zoom: " + ZOOM + ', not "180".'),
    (["--zoom", "179.999985"], None),
    (["--zoom", "1e-40"], "--zoom: " + ZOOM + ', not "1e-40".'),
    (["--height", "nan"], "--height: " + HEIGHT + ', not "nan".'),
    (["--height", "1e18"], "--height: " + HEIGHT + ', not "1e18".'),
    (["--height", "-9e17"], None),
    (["--bumps", "inf"], '--bumps: "bumps" takes an amplitude of 0 or more, not "inf".'),
    (["--bumps", "1e30"], '--bumps: "bumps" takes an amplitude of 0 or more, but "1e30" is too large: '
                          '1.5845632e+29 at most.'),
    (["--bumps", "-1.40129846e-45"], '--bumps: "bumps" takes an amplitude of 0 or more, not "-1.40129846e-45".'),
    (["--bumps", "0.5"], None),
    (["--fog", "inf"], '--fog: "fog" takes a fog density of 0 or more, not "inf".'),
    (["--fog", "1e39"], '--fog: "fog" takes a fog density of 0 or more, but "1e39" is not a finite number in '
                        'single precision.'),
    (["--fog", "0"], None),
    (["--angle", "nan"], '--angle: "angle" takes an angle from 0 to 2 pi, in radians, not "nan".'),
    (["--angle", "6.28318548"], '--angle: "angle" takes an angle from 0 to 2 pi, in radians, not "6.28318548".'),
    (["--angle", "6.28318501"], None),
    (["--angle", "-1.40129846e-45"], '--angle: "angle" takes an angle from 0 to 2 pi, in radians, not '
                                     '"-1.40129846e-45".'),
    (["--pointer", "nan,nan"], '--pointer: "pointer" takes 2 numbers from -1 to 1: x and y, not "nan,nan".'),
    (["--pointer", "1.00000012,0"], '--pointer: "pointer" takes 2 numbers from -1 to 1: x and y, not '
                                    '"1.00000012,0".'),
    (["--pointer", "0"], '--pointer: "pointer" takes 2 numbers from -1 to 1: x and y, not "0".'),
    (["--pointer", "-1,1"], None),
    (["--view", "9"], '--view: "view" takes a whole number from 0 to 8, not "9".'),
    (["--view", "8"], None),
    (["--view", "2.5"], '--view: "view" takes a whole number from 0 to 8, not "2.5".'),
    (["--routine", "side"], '--routine: "routine" takes full or reduced, not "side".'),
    (["--zoom", "40&fog=1"], "--zoom: " + ZOOM + ', not "40&fog=1".'),
    (["--fog", "0.1\n"], '--fog: "fog" takes a fog density of 0 or more, not "0.1\\x0a".'),
]

SIZES = [
    ("0x0", "--size out of range"),
    ("0x480", "--size out of range"),
    ("800x0", "--size out of range"),
    ("4097x1", "--size out of range"),
    ("1x1", None),
    ("2x3", None),
]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def snapshot(*options):
    folder = tempfile.mkdtemp()
    out = os.path.join(folder, "picture.png")
    done = subprocess.run([SNAPSHOT, "--out", out] + list(options), capture_output=True, text=True, timeout=120)
    size = png_size(out) if os.path.exists(out) else None
    if os.path.exists(out):
        os.remove(out)
    os.rmdir(folder)
    return done, size


class SnapshotOptions(unittest.TestCase):
    def test_each_setting_at_its_edge(self):
        for options, line in CASES:
            for program in ("viewpoint_drive", "viewpoint_director"):
                with self.subTest(options=options, program=program):
                    done, size = snapshot("--program", program, *options)
                    if line is None:
                        self.assertEqual((done.returncode, done.stderr), (0, ""))
                        self.assertIsNotNone(size)
                    else:
                        self.assertEqual(done.returncode, 2)
                        self.assertEqual(done.stderr, "viewpoint_snapshot: " + line + "\n")
                        self.assertIsNone(size)

    def test_a_size_of_no_pixels_is_refused(self):
        for size, line in SIZES:
            with self.subTest(size=size):
                done, drawn = snapshot("--size", size)
                if line is None:
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertEqual(drawn, tuple(int(n) for n in size.split("x")))
                else:
                    self.assertEqual(done.returncode, 2)
                    self.assertEqual(done.stderr.splitlines()[0], "viewpoint_snapshot: " + line)
                    self.assertIsNone(drawn)
        done, drawn = snapshot()
        self.assertEqual((done.returncode, drawn), (0, (400, 300)), "no --size: the program's own")


if __name__ == "__main__":
    SNAPSHOT = sys.argv.pop(1)
    unittest.main()
