"""What the browser tests share whichever browser drives the pages: the
site served on 127.0.0.1 on a free port by the project's own server, and the
script that records what each page logs and every error it meets."""

import os
import shutil
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Recorded from the first line of every page, before the program's script:
# what console.log was given, and every error that reached the window,
# a breach of the page's content policy too.
RECORDER = """
window.__logged = [];
window.__errors = [];
var log = console.log;
console.log = function() {
  window.__logged.push(Array.prototype.map.call(arguments, String).join(" "));
  return log.apply(console, arguments);
};
window.addEventListener("error", function(e) { window.__errors.push(String(e.message)); });
window.addEventListener("unhandledrejection", function(e) { window.__errors.push(String(e.reason)); });
document.addEventListener("securitypolicyviolation", function(e) {
  window.__errors.push("refused by the content policy's " + e.effectiveDirective + ": " + e.blockedURI);
});
"""


class Site:
    """The web build's folder served over HTTP: the site in /site/, the
    test-only pages in /test/."""

    def __init__(self, folder):
        self.process = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "site", "serve.py"), folder, "0"],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if " at " not in line:
            self.stop()
            raise RuntimeError("the server did not start: %r" % line)
        self.address = line.split(" at ", 1)[1].strip()

    def url(self, path):
        return self.address + path

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process.stdout.close()


def find_program(setting, names):
    path = os.environ.get(setting)
    if path:
        return path
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError("%s not found; set %s" % (names[0], setting))
