"""Drives the web pages in Debian's Firefox ESR over WebDriver BiDi, the
browser's own remote protocol, spoken here over a WebSocket: Firefox needs no
separate driver program for it. Firefox runs headless, on a fresh profile
that keeps it from reaching out to any network."""

import base64
import itertools
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

import websocket

from served_site import RECORDER, find_program

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import read_ppm, wait_until  # noqa: E402

# What the profile sets: the remote agent speaks BiDi only; nothing is
# updated, reported, checked for or fetched in the background, and no first
# run page or question comes up.
PREFERENCES = {
    "remote.active-protocols": 1,
    "app.update.disabledForTesting": True,
    "app.update.auto": False,
    "app.normandy.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.newtabpage.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "browser.safebrowsing.provider.google4.updateURL": "",
    "browser.region.network.url": "",
    "browser.region.update.enabled": False,
    "browser.topsites.contile.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.server": "",
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "network.trr.mode": 5,
    "services.settings.server": "data:,",
    "nimbus.rollouts.enabled": False,
    "app.shield.optoutstudies.enabled": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False,
    "media.gmp-manager.updateEnabled": False,
    "geo.provider.network.url": "",
}

# WebDriver's code points for the function keys.
KEYS = {"F%d" % n: chr(0xE031 + n - 1) for n in range(1, 13)}


class ProtocolError(Exception):
    pass


class Firefox:
    """One Firefox, its preferences those above and the ones given, and a
    BiDi session with it. The messages it sends of its own accord are kept
    in events, in the order they came."""

    def __init__(self, env=None, preferences=None):
        self.profile = tempfile.mkdtemp(prefix="viewpoint_firefox_")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in dict(PREFERENCES, **(preferences or {})).items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.log_path = os.path.join(self.profile, "firefox.log")
        self.ids = itertools.count(1)
        self.events = []
        self.socket = None
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(
                [find_program("FIREFOX", ["firefox-esr", "firefox"]), "--headless", "--no-remote",
                 "--remote-debugging-port=0", "--profile", self.profile, "about:blank"],
                stdout=log, stderr=subprocess.STDOUT, env=env, start_new_session=True)
        try:
            address = wait_until(self._listening, 60, "Firefox's remote agent")
            # The agent refuses a connection that names an origin.
            self.socket = websocket.create_connection(address + "/session", suppress_origin=True, timeout=60)
        except Exception:
            self.quit()
            raise
        self.command("session.new", {"capabilities": {}})
        self.command("script.addPreloadScript", {"functionDeclaration": "function() {%s}" % RECORDER})
        self.subscribe("log.entryAdded")

    def _listening(self):
        if self.process.poll() is not None:
            raise RuntimeError("Firefox ended with %d: %s" % (self.process.returncode, self.log()))
        match = re.search(r"WebDriver BiDi listening on (ws://\S+)", self.log())
        return match and match.group(1)

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def command(self, method, params):
        """Sends a command and returns its result; events that come first are kept."""
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") != number:
                self.events.append(message)
            elif message["type"] == "error":
                raise ProtocolError("%s: %s: %s" % (method, message["error"], message["message"]))
            else:
                return message["result"]

    def quit(self):
        """Firefox closed, as its own command closes it, or ended; and every
        process it started with it."""
        if self.socket:
            try:
                self.command("browser.close", {})
            except (ProtocolError, websocket.WebSocketException, OSError):
                pass
            self.socket.close()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def subscribe(self, *events):
        self.command("session.subscribe", {"events": list(events)})

    def tabs(self):
        return [c["context"] for c in self.command("browsingContext.getTree", {"maxDepth": 0})["contexts"]]

    def new_tab(self, background=False):
        return Tab(self, self.command("browsingContext.create", {"type": "tab", "background": background})["context"])


def value_of(remote):
    """A script's value as BiDi gives it, in Python: what JSON can say."""
    kind, value = remote["type"], remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "array":
        return [value_of(v) for v in value]
    if kind == "object":
        return {key: value_of(v) for key, v in value}
    if kind == "number" and isinstance(value, str):
        return float(value)  # NaN, -0 and the infinities come as names
    return value


class Tab:
    """One top-level browsing context of a Firefox."""

    def __init__(self, firefox, context):
        self.firefox, self.context = firefox, context
        self.first_event = 0  # of those that came since the tab was last sent somewhere

    def go(self, url, wait="complete"):
        self.first_event = len(self.firefox.events)
        self.firefox.command("browsingContext.navigate", {"context": self.context, "url": url, "wait": wait})

    def call(self, function, *args, raw=False):
        """function (a script's function expression) called with args in the
        page; its promise awaited. The result as a Python value, or, if raw,
        as BiDi gives it (an element as a reference to it)."""
        result = self.firefox.command("script.callFunction", {
            "functionDeclaration": function, "awaitPromise": True, "target": {"context": self.context},
            "arguments": [{"type": "string", "value": a} if isinstance(a, str) else {"type": "number", "value": a}
                          for a in args],
            "resultOwnership": "none"})
        if result["type"] == "exception":
            raise ProtocolError("the page's script failed: %s" % result["exceptionDetails"]["text"])
        return result["result"] if raw else value_of(result["result"])

    def js(self, body, *args):
        """The script body run as a function of args (arguments[0] and on)."""
        return self.call("function() {\n%s\n}" % body, *args)

    def key(self, *keys):
        """Each key pressed and released, as the keyboard does: real key
        events, sent to whatever has the focus."""
        actions = []
        for key in keys:
            key = KEYS.get(key, key)
            actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        self.firefox.command("input.performActions", {"context": self.context, "actions": [
            {"type": "key", "id": "keyboard", "actions": actions}]})

    def image(self, selector="#canvas"):
        """An element's picture as the page shows it, scrolled into sight. The
        element may start part way into a pixel, where the page shows it from
        the nearest whole one: the box asked for is that one."""
        box = self.js("var e = document.querySelector(arguments[0]); e.scrollIntoView({block: 'nearest'});"
                      "var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];", selector)
        x, y, width, height = (round(v) for v in box)
        png = self.firefox.command("browsingContext.captureScreenshot", {
            "context": self.context, "clip": {"type": "box", "x": x, "y": y, "width": width, "height": height}})
        return read_ppm(subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], check=True,
                                       input=base64.b64decode(png["data"]), capture_output=True).stdout)

    def frames(self, n=3):
        """Waits until n more frames have been drawn."""
        self.call("function(n) { return new Promise(function(done) {"
                  "  function next() { if (--n <= 0) done(); else requestAnimationFrame(next); }"
                  "  requestAnimationFrame(next); }); }", n)

    def console_errors(self):
        """The errors the browser's console was given for this tab since it
        was last sent somewhere."""
        self.js("return 0")  # the events that came before this answer
        return [e["params"]["text"] for e in self.firefox.events[self.first_event:]
                if e.get("method") == "log.entryAdded" and e["params"]["level"] == "error" and
                e["params"]["source"].get("context") == self.context]

    def click(self, selector):
        """The left button pressed and released over the middle of an element."""
        element = self.call("function(s) { return document.querySelector(s); }", selector, raw=True)
        self.firefox.command("input.performActions", {"context": self.context, "actions": [
            {"type": "pointer", "id": "mouse", "actions": [
                {"type": "pointerMove", "x": 0, "y": 0,
                 "origin": {"type": "element", "element": {"sharedId": element["sharedId"]}}},
                {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})

    # What a program page shows: its status line, the program's lines in
    # its panel, the text beside the picture, and the errors it met.
    def status(self):
        return self.js("return document.getElementById('status').textContent")

    def lines(self):
        return self.js("return document.getElementById('output').textContent").split("\n")[:-1]

    def text(self):
        return self.js("return document.getElementById('text').textContent").split("\n")[:-1]

    def errors(self):
        return self.js("return window.__errors")
