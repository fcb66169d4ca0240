"""The desktop's picture of a state, drawn by viewpoint_snapshot, for the
pages' pictures to be held against, and how far two pictures lie apart."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import png_image, temp_dir  # noqa: E402

# Canvas pictures may differ from the desktop's by rounding: one colour step
# anywhere, more only on the outlines of polygons, where the two rasterisers
# may decide a pixel's edge differently: at most 60 of the 120 000 pixels (a
# pointer one pixel off moves some 900).
STEP = 1
OUTLINE_PIXELS = 60


def snapshot(desktop_build, server, *options):
    """The picture viewpoint_snapshot of desktop_build draws on the X server."""
    folder, cleanup = temp_dir()
    try:
        path = os.path.join(folder, "snap.png")
        subprocess.run([os.path.join(desktop_build, "viewpoint_snapshot"), "--out", path] + list(options),
                       env=server.env(), check=True, timeout=60)
        return png_image(path)
    finally:
        cleanup()


def pixels_apart(a, b, step):
    """How many pixels differ by more than step in some channel."""
    assert (a.width, a.height) == (b.width, b.height), ((a.width, a.height), (b.width, b.height))
    return sum(1 for k in range(0, len(a.data), 3)
               if max(abs(a.data[k + c] - b.data[k + c]) for c in range(3)) > step)
