"""The nginx configuration docs/web.md gives for a static host
(web/site/nginx.conf), run by Debian's nginx on a loopback port over the web
build's site: the type of a .wasm, gzip where it is asked for, the pages'
content policy, a page checked again on every load while its versioned files
are kept, and the director's page running from it in a real browser that
then takes those files from its cache.

usage: nginx_test.py WEB_BUILD_DIR [unittest arguments]"""

import gzip
import http.client
import os
import re
import socket
import subprocess
import sys
import time
import unittest

from browser import Browser, Page, wait_until
from served_site import ROOT, find_program

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import temp_dir  # noqa: E402

WEB_BUILD = None
NGINX = BROWSER = None

with open(os.path.join(ROOT, "web", "page", "page_policy.txt")) as f:
    POLICY = f.read().strip() + "; frame-ancestors 'none'"
KEPT = "public, max-age=31536000, immutable"
# The types of an older nginx's mime.types, which knew no .wasm: the
# configuration gives that type itself.
TYPES = "text/html html; text/css css; application/javascript js; image/png png;"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Nginx:
    """web/site/nginx.conf served by nginx in the foreground, as one process of
    the user running the test (root in CI too: with no master process nginx
    switches to no other user), its pid, log and temporary files in a
    folder of its own."""

    def __init__(self, site):
        self.folder, self.cleanup = temp_dir()
        with open(os.path.join(ROOT, "web", "site", "nginx.conf")) as f:
            server = f.read()
        self.port = free_port()
        server, listens = re.subn(r"^(\s*)listen [^\n]*;\n", "", server, flags=re.M)
        server, roots = re.subn(r"^(\s*)root [^\n]*;", r"\1root %s;\n\1listen 127.0.0.1:%d;" % (site, self.port),
                                server, flags=re.M)
        if listens < 1 or roots != 1:
            raise RuntimeError("web/site/nginx.conf should have listen lines and one root line")
        with open(os.path.join(self.folder, "site.conf"), "w") as f:
            f.write(server)
        temporary = "".join("  %s_temp_path %s;\n" % (kind, os.path.join(self.folder, kind))
                            for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
        with open(os.path.join(self.folder, "nginx.conf"), "w") as f:
            f.write("daemon off;\nmaster_process off;\npid %s;\nerror_log %s;\nevents {}\nhttp {\n"
                    "  types { %s }\n  default_type application/octet-stream;\n"
                    "  access_log off;\n%s  include %s;\n}\n"
                    % (os.path.join(self.folder, "nginx.pid"), self.log(), TYPES, temporary,
                       os.path.join(self.folder, "site.conf")))
        nginx = find_program("NGINX", ["nginx", "/usr/sbin/nginx"])
        self.process = subprocess.Popen([nginx, "-e", self.log(), "-p", self.folder, "-c",
                                         os.path.join(self.folder, "nginx.conf")])
        wait_until(self.listening, 10, "nginx to listen")
        self.address = "http://127.0.0.1:%d/" % self.port

    def log(self):
        return os.path.join(self.folder, "error.log")

    def listening(self):
        if self.process.poll() is not None:
            with open(self.log()) as f:
                raise RuntimeError("nginx ended: " + f.read())
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
            return True
        except OSError:
            return False

    def ask(self, path, **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request("GET", path, headers=headers)
            answer = connection.getresponse()
            return answer.status, answer.headers, answer.read()
        finally:
            connection.close()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.cleanup()


def setUpModule():
    global NGINX, BROWSER
    NGINX = Nginx(os.path.join(WEB_BUILD, "site"))
    BROWSER = Browser()


def tearDownModule():
    BROWSER.quit()
    NGINX.stop()


def build_of(page):
    with open(os.path.join(WEB_BUILD, "site", page)) as f:
        return re.search(r'data-build="([0-9a-f]+)"', f.read()).group(1)


class Headers(unittest.TestCase):
    def test_each_file_goes_with_its_type_coding_policy_and_caching(self):
        build = build_of("viewpoint_director.html")
        # Address, file, its type, whether it is compressed, how long it may
        # be kept.
        cases = [("/viewpoint_director.html", "viewpoint_director.html", "text/html", True, "no-cache"),
                 ("/", "index.html", "text/html", True, "no-cache"),
                 ("/viewpoint_director.js?v=" + build, "viewpoint_director.js", "application/javascript", True, KEPT),
                 ("/viewpoint_director.wasm?v=" + build, "viewpoint_director.wasm", "application/wasm", True, KEPT),
                 ("/page.js?v=" + build, "page.js", "application/javascript", True, KEPT),
                 ("/page.css?v=" + build, "page.css", "text/css", True, KEPT),
                 ("/viewpoint_director.wasm.js?v=" + build, "viewpoint_director.wasm.js", "application/javascript",
                  True, KEPT),
                 ("/viewpoint_director.js", "viewpoint_director.js", "application/javascript", True, "no-cache"),
                 ("/viewpoint_director.wasm", "viewpoint_director.wasm", "application/wasm", True, "no-cache"),
                 ("/view0.png", "view0.png", "image/png", False, "public, max-age=86400")]
        for path, name, kind, compressed, kept in cases:
            with open(os.path.join(WEB_BUILD, "site", name), "rb") as f:
                content = f.read()
            for encoding in ("gzip", None):
                with self.subTest(path, encoding=encoding):
                    status, headers, body = NGINX.ask(path, **({"Accept-Encoding": encoding} if encoding else {}))
                    self.assertEqual(status, 200)
                    self.assertEqual(headers["Content-Type"].split(";")[0], kind)
                    self.assertEqual(headers["Cache-Control"], kept)
                    self.assertEqual(headers["Content-Security-Policy"], POLICY)
                    self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
                    coded = compressed and encoding == "gzip"
                    self.assertEqual(headers["Content-Encoding"], "gzip" if coded else None)
                    self.assertEqual(gzip.decompress(body) if coded else body, content)
                    if compressed:
                        self.assertEqual(headers["Vary"], "Accept-Encoding")

    def test_a_page_unchanged_is_answered_304_and_a_missing_file_carries_the_policy(self):
        status, headers, _ = NGINX.ask("/viewpoint_director.html", **{"Accept-Encoding": "gzip"})
        again = NGINX.ask("/viewpoint_director.html", **{"Accept-Encoding": "gzip",
                                                          "If-None-Match": headers["ETag"]})
        self.assertEqual(again[0], 304)
        status, headers, _ = NGINX.ask("/missing.html")
        self.assertEqual(status, 404)
        self.assertEqual(headers["Content-Security-Policy"], POLICY)
        self.assertEqual(headers["Cache-Control"], "no-cache")


class InTheBrowser(unittest.TestCase):
    def loaded(self, page):
        """Each file the page loaded after its own address: how many bytes
        came over the line for it."""
        return page.js("var seen = {}; performance.getEntriesByType('resource').forEach(function(e) {"
                       "  seen[e.name.slice(location.origin.length + 1)] = e.transferSize; }); return seen")

    def test_the_director_runs_and_its_versioned_files_come_from_the_cache_the_next_time(self):
        build = build_of("viewpoint_director.html")
        versioned = ["%s?v=%s" % (name, build) for name in ("page.css", "page.js", "viewpoint_director.js",
                                                            "viewpoint_director.wasm")]
        BROWSER.driver.execute_cdp_cmd("Network.enable", {})
        BROWSER.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        page = Page(BROWSER, NGINX.address + "viewpoint_director.html")
        page.frames()
        self.assertEqual(page.errors(), [])
        first = self.loaded(page)
        for name in versioned:
            self.assertGreater(first.get(name, 0), 0, name)
        time.sleep(1)  # past the second of the page's Last-Modified
        page = Page(BROWSER, NGINX.address + "viewpoint_director.html")
        page.frames()
        self.assertEqual(page.errors(), [])
        self.assertEqual({name: size for name, size in self.loaded(page).items() if name in versioned},
                         dict.fromkeys(versioned, 0))
        # The page itself was asked again, and answered 304: headers came,
        # not its body.
        came, body = page.js("var e = performance.getEntriesByType('navigation')[0];"
                             "return [e.transferSize, e.encodedBodySize]")
        self.assertGreater(came, 0)
        self.assertLess(came, body)


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
