"""tests/with_display.sh interrupted: whichever signal ends it, the command it
runs and its private Xvfb end with it, and the display's socket and lock go.

usage: with_display_test.py"""

import os
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import wait_until  # noqa: E402

WITH_DISPLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "with_display.sh")


def session_processes(session):
    """The processes left in a session: (pid, command name)."""
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                stat = f.read()
        except OSError:
            continue
        # The command name is in brackets and may hold spaces; the session
        # is the fourth field after it.
        command, fields = stat[stat.index("(") + 1:stat.rindex(")")], stat[stat.rindex(")") + 2:].split()
        if fields[0] != "Z" and int(fields[3]) == session:
            found.append((int(name), command))
    return found


def kill_session(process):
    """Whatever a failed test left of the session: its processes killed."""
    for pid, _ in session_processes(process.pid):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    process.poll() is None and process.kill()
    process.wait()


class Interrupted(unittest.TestCase):
    def run_interrupted(self, signal_number):
        with tempfile.TemporaryDirectory() as folder:
            told = os.path.join(folder, "display")
            # The command says which display it got, then waits far longer
            # than the test.
            process = subprocess.Popen(
                [WITH_DISPLAY, "sh", "-c", 'echo "$DISPLAY" > "$0.part" && mv "$0.part" "$0" && exec sleep 600', told],
                start_new_session=True, stdin=subprocess.DEVNULL)
            self.addCleanup(kill_session, process)
            wait_until(lambda: os.path.exists(told), 20, "the command on its display")
            with open(told) as f:
                number = f.read().strip().lstrip(":")
            names = {command for _, command in session_processes(process.pid)}
            self.assertTrue({"Xvfb", "sleep"} <= names, names)
            process.send_signal(signal_number)
            self.assertEqual(process.wait(timeout=20), 128 + signal_number)
            wait_until(lambda: not session_processes(process.pid), 20, "no process of with_display.sh left")
            for path in ("/tmp/.X11-unix/X" + number, "/tmp/.X%s-lock" % number):
                wait_until(lambda: not os.path.exists(path), 20, path + " removed")

    def test_interrupt_ends_the_command_and_the_server(self):
        for signal_number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal.Signals(signal_number).name):
                self.run_interrupted(signal_number)

    def test_the_commands_status_and_input_are_its_own(self):
        done = subprocess.run([WITH_DISPLAY, "sh", "-c", 'read line && test -n "$DISPLAY" && exit 7'],
                              input="a line\n", text=True, timeout=30)
        self.assertEqual(done.returncode, 7)


if __name__ == "__main__":
    unittest.main()
