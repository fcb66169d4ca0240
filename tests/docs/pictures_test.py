"""The pictures the documents show are those ./scripts/make_view_pictures.sh
draws now: the script draws them all into a folder of the test's, and each
committed picture (docs/views/*.png and the icon) must equal its fresh one
pixel for pixel, with no picture left out or over.

usage: pictures_test.py BUILD_DIR"""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import png_image, temp_dir  # noqa: E402

SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
VIEWS = os.path.join(SOURCE, "docs", "views")
ICON = os.path.join(SOURCE, "packaging", "viewpoint_drive.png")
BUILD = None
REFRESH = "run ./scripts/make_view_pictures.sh and commit the pictures it changes"


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder, cls.cleanup = temp_dir()
        subprocess.run([os.path.join(SOURCE, "scripts", "make_view_pictures.sh"), "--out", cls.folder,
                        "--snapshot", os.path.join(BUILD, "viewpoint_snapshot")],
                       check=True, stdout=subprocess.DEVNULL, timeout=300)

    @classmethod
    def tearDownClass(cls):
        cls.cleanup()

    def test_every_picture_is_made_by_the_script(self):
        made = sorted(os.listdir(self.folder))
        committed = sorted(os.listdir(VIEWS)) + [os.path.basename(ICON)]
        self.assertEqual(sorted(committed), made)

    def test_every_picture_is_as_the_script_draws_it_now(self):
        for name in sorted(os.listdir(VIEWS)) + [None]:
            committed = ICON if name is None else os.path.join(VIEWS, name)
            fresh = os.path.join(self.folder, os.path.basename(committed))
            with self.subTest(os.path.relpath(committed, SOURCE)):
                want, got = png_image(fresh), png_image(committed)
                self.assertEqual((got.width, got.height), (want.width, want.height), REFRESH)
                apart = sum(1 for k in range(0, len(want.data), 3) if want.data[k:k + 3] != got.data[k:k + 3])
                self.assertEqual(apart, 0, "%d pixels differ: %s" % (apart, REFRESH))


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
