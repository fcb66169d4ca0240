"""The site's server, web/site/serve.py, over real sockets: every request gets an
answer with its status line, even one that cannot be read, and neither such
a request nor a visitor gone in the middle of an answer leaves a traceback;
a burst of connections is served; HEAD answers as GET does; gzip goes only
where the request takes it; and every answer carries the content policy.
A path that cannot be decoded is answered 400, and no file outside the
folder is served, through a symbolic link or "..". No visitor can starve
the others: one that sends too little is cut off after the idle timeout,
past the bound on connections one more is answered 503 at once, and out of
open files the server waits without spinning and serves again once some
close; each kind of failure leaves one line in the log.

usage: server_test.py [unittest arguments]"""

import email.utils
import errno
import http.client
import gzip
import os
import resource
import select
import selectors
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FILES = {"page.html": b"<!doctype html><title>A page</title>\n" * 40, "page.js": b"var a = 1;\n" * 100,
         "picture.png": b"\x89PNG\r\n\x1a\n" + bytes(200), "large.bin": bytes(16 << 20)}

# What a page may do, directive by directive: its own scripts, WebAssembly
# compiled, styles and pictures from its own site, and nothing else.
POLICY = {"default-src": ["'self'"], "script-src": ["'self'", "'wasm-unsafe-eval'"], "style-src": ["'self'"],
          "img-src": ["'self'"], "connect-src": ["'self'"], "object-src": ["'none'"], "base-uri": ["'none'"],
          "form-action": ["'none'"], "frame-ancestors": ["'none'"]}


def parse_policy(text):
    """Directive -> its sources, from a Content-Security-Policy value."""
    directives = [d.split() for d in text.split(";") if d.strip()]
    return {d[0].lower(): d[1:] for d in directives}


def start_server(folder, *options, **popen):
    """web/serve.py started on FOLDER on a free port with OPTIONS: its
    process, its port, and the file that takes what it writes to stderr."""
    errors = tempfile.TemporaryFile(mode="w+")
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "site", "serve.py"), folder, "0", *options],
                              stdout=subprocess.PIPE, stderr=errors, text=True, **popen)
    line = server.stdout.readline()
    return server, int(line.rsplit(":", 1)[1].strip("/\n")), errors


def stop_server(server, errors):
    server.terminate()
    server.wait(timeout=10)
    server.stdout.close()
    errors.close()


class Served(unittest.TestCase):
    """Requests to a server at self.port, whose stderr goes to self.errors."""

    def tearDown(self):
        self.assertNotIn("Traceback", self.logged())

    def logged(self):
        self.errors.seek(0)
        return self.errors.read()

    def raw(self, request):
        """The whole answer to bytes sent as they are, the connection then closed."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as s:
            s.sendall(request)
            s.shutdown(socket.SHUT_WR)
            answer = b""
            while True:
                part = s.recv(65536)
                if not part:
                    return answer
                answer += part

    def status_line(self, target, **headers):
        """The status line of the answer to a GET of TARGET, sent byte for byte."""
        lines = [b"GET %s HTTP/1.0" % target] + [b"%s: %s" % (k.encode(), v.encode()) for k, v in headers.items()]
        return self.raw(b"\r\n".join(lines) + b"\r\n\r\n").split(b"\r\n", 1)[0].decode("latin-1")

    def status(self, target, **headers):
        return int(self.status_line(target, **headers).split(" ", 2)[1])

    def ask(self, method, path, **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request(method, path, headers=headers)
            answer = connection.getresponse()
            return answer.status, dict(answer.getheaders()), answer.read()
        finally:
            connection.close()


class ServerTest(Served):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        for name, body in FILES.items():
            with open(os.path.join(cls.folder.name, name), "wb") as f:
                f.write(body)
        cls.server, cls.port, cls.errors = start_server(cls.folder.name)

    @classmethod
    def tearDownClass(cls):
        stop_server(cls.server, cls.errors)
        cls.folder.cleanup()

    # Requests that cannot be served, and the status that the HTTP standard
    # (RFC 9110, RFC 9112, RFC 6585) gives each.
    MALFORMED = [
        ("no method, target or version", b"GARBAGE\r\n\r\n", 400),
        ("a version that is no HTTP version", b"GET / FOO\r\n\r\n", 400),
        ("too many words", b"GET / HTTP/1.1 more\r\n\r\n", 400),
        ("a version with a bad number", b"GET / HTTP/1.x\r\n\r\n", 400),
        ("an HTTP version not served", b"GET / HTTP/9.9\r\n\r\n", 505),
        ("a target over 64 KB", b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\n\r\n", 414),
        ("a method not served", b"BREW /page.html HTTP/1.1\r\n\r\n", 501),
        ("a header line over 64 KB", b"GET / HTTP/1.1\r\nX-Long: " + b"a" * 70000 + b"\r\n\r\n", 431),
        ("over a hundred header lines", b"GET / HTTP/1.1\r\n" + b"X-Many: a\r\n" * 101 + b"\r\n", 431),
    ]

    def test_every_malformed_request_gets_its_status_line_and_no_traceback(self):
        for name, request, code in self.MALFORMED:
            with self.subTest(name):
                status_line = self.raw(request).split(b"\r\n", 1)[0].decode("latin-1")
                self.assertRegex(status_line, r"^HTTP/1\.[01] %d " % code)
        self.errors.seek(0)
        self.assertEqual(self.errors.read(), "")

    def test_a_visitor_gone_in_the_middle_of_an_answer_leaves_no_traceback(self):
        for _ in range(5):
            with socket.create_connection(("127.0.0.1", self.port), timeout=10) as s:
                s.sendall(b"GET /large.bin HTTP/1.0\r\n\r\n")
                s.recv(1024)
                # Closed with a reset, not a goodbye.
                s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.assertEqual(self.ask("GET", "/page.js")[0], 200)
        self.errors.seek(0)
        self.assertEqual(self.errors.read(), "")

    def test_a_burst_of_a_thousand_connections_is_answered_in_time(self):
        count, limit = 1000, 10.0
        selector = selectors.DefaultSelector()
        answers = {}
        start = time.monotonic()
        for k in range(count):
            s = socket.socket()
            s.setblocking(False)
            s.connect_ex(("127.0.0.1", self.port))
            selector.register(s, selectors.EVENT_WRITE, k)
            answers[k] = b""
        done = 0
        while done < count and time.monotonic() - start < limit:
            for key, events in selector.select(timeout=0.5):
                s = key.fileobj
                if events & selectors.EVENT_WRITE:
                    s.send(b"GET /page.js HTTP/1.0\r\n\r\n")
                    selector.modify(s, selectors.EVENT_READ, key.data)
                    continue
                part = s.recv(65536)
                answers[key.data] += part
                if not part:
                    selector.unregister(s)
                    s.close()
                    done += 1
        for key in list(selector.get_map().values()):
            key.fileobj.close()
        answered = [k for k, a in answers.items() if a.startswith(b"HTTP/1.0 200 ")]
        self.assertEqual(len(answered), count, "%d of %d answered within %g s" % (len(answered), count, limit))

    def test_head_answers_with_the_headers_of_get(self):
        for path in ("/page.html", "/page.js", "/picture.png", "/missing.html", "/"):
            for encoding in ("gzip", "identity", "gzip;q=0"):
                with self.subTest(path, encoding=encoding):
                    got = self.ask("GET", path, **{"Accept-Encoding": encoding})
                    head = self.ask("HEAD", path, **{"Accept-Encoding": encoding})
                    self.assertEqual(head[0], got[0])
                    self.assertEqual(head[2], b"")
                    without_date = lambda headers: {k: v for k, v in headers.items() if k.lower() != "date"}
                    self.assertEqual(without_date(head[1]), without_date(got[1]))

    # Accept-Encoding values (RFC 9110, 12.5.3), and whether each takes gzip:
    # a weight of 0 means "not acceptable", and "*" stands for any coding
    # not listed.
    ENCODINGS = [("gzip", True), ("gzip;q=0", False), ("gzip; q=0.000", False), ("GZIP;Q=0.5", True),
                 ("deflate, gzip;q=0.001", True), ("*", True), ("*;q=0", False), ("br, *;q=0.1", True),
                 ("gzip;q=0, *", False), ("*;q=0, gzip", True), ("x-gzip", True), ("identity", False),
                 ("br", False), ("", False), (None, False)]

    def test_gzip_goes_only_where_a_weight_above_zero_takes_it(self):
        for value, takes in self.ENCODINGS:
            with self.subTest(value):
                status, headers, body = self.ask("GET", "/page.js", **({"Accept-Encoding": value} if value is not None
                                                                     else {}))
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("Content-Encoding"), "gzip" if takes else None)
                self.assertEqual(headers.get("Vary"), "Accept-Encoding")
                if not takes:
                    self.assertEqual(body, FILES["page.js"])

    def test_a_file_rebuilt_is_sent_anew_packed_as_well(self):
        path = os.path.join(self.folder.name, "rebuilt.js")
        for k, text in enumerate((b"var first = 1;\n" * 50, b"var second = 2;\n" * 70)):
            with open(path, "wb") as f:
                f.write(text)
            # A rebuild a moment later: its time is the next second's.
            os.utime(path, (1700000000 + k, 1700000000 + k))
            status, headers, body = self.ask("GET", "/rebuilt.js", **{"Accept-Encoding": "gzip"})
            self.assertEqual(status, 200)
            self.assertEqual(headers.get("Content-Encoding"), "gzip")
            self.assertEqual(gzip.decompress(body), text)

    # A file last changed at MODIFIED (a fraction of a second in, as a
    # build leaves it), and requests for it that carry a date: each date,
    # and whether the file is sent or "304 Not Modified" answered. The date
    # counts only without If-None-Match (RFC 9110, 13.1.3), and one that
    # cannot be read is no date.
    MODIFIED = 1700000000.5
    SINCE = [("the date the file carries", email.utils.formatdate(1700000000, usegmt=True), {}, 304),
             ("a second later", email.utils.formatdate(1700000001, usegmt=True), {}, 304),
             ("a second earlier", email.utils.formatdate(1699999999, usegmt=True), {}, 200),
             ("the file's date, with an entity tag asked", email.utils.formatdate(1700000000, usegmt=True),
              {"If-None-Match": '"other"'}, 200),
             ("no date", "not a date", {}, 200),
             ("a year beyond any clock", "Tue, 14 Nov 99999999999 22:13:20 GMT", {}, 200)]

    def test_a_file_unchanged_since_the_date_asked_is_answered_304_packed_or_not(self):
        path = os.path.join(self.folder.name, "dated.js")
        with open(path, "wb") as f:
            f.write(b"var dated = 1;\n" * 60)
        os.utime(path, (self.MODIFIED, self.MODIFIED))
        for encoding in ("gzip", "identity"):
            status, headers, body = self.ask("GET", "/dated.js", **{"Accept-Encoding": encoding})
            self.assertEqual(status, 200)
            self.assertEqual(headers.get("Last-Modified"), "Tue, 14 Nov 2023 22:13:20 GMT", encoding)
            for name, since, more, code in self.SINCE:
                with self.subTest(name, encoding=encoding):
                    status, headers, body = self.ask("GET", "/dated.js", **{"Accept-Encoding": encoding,
                                                                             "If-Modified-Since": since}, **more)
                    self.assertEqual(status, code)
                    self.assertEqual(len(body) > 0, code == 200)

    def test_every_answer_carries_the_content_policy(self):
        for path in ("/page.html", "/page.js", "/picture.png", "/missing.html"):
            with self.subTest(path):
                status, headers, body = self.ask("GET", path, **{"Accept-Encoding": "gzip"})
                self.assertEqual(parse_policy(headers["Content-Security-Policy"]), POLICY)
        answer = self.raw(b"GARBAGE\r\n\r\n").split(b"\r\n\r\n", 1)[0].decode("latin-1")
        self.assertIn("\r\nContent-Security-Policy: ", answer)

    # Targets whose path cannot be decoded, answered 400, beside the nearest
    # that can, answered as any other: an escape is "%" and two hex digits
    # (RFC 3986, 2.1), and what they make must be UTF-8 (RFC 3629, which
    # rules out overlong forms and surrogates) with no NUL, as a file name.
    UNDECODABLE = [
        ("a NUL after a file's name", b"/page.js%00", 400),
        ("a NUL alone", b"/%00", 400),
        ("the character after NUL", b"/%01", 404),
        ("an escape of no hex digit", b"/page%zz.js", 400),
        ("an escape of one hex digit", b"/page.js%2", 400),
        ("a % at the end", b"/page.js%", 400),
        ("an overlong slash", b"/%C0%AF", 400),
        ("a byte that starts no character", b"/%FF", 400),
        ("a surrogate", b"/%ED%A0%80", 400),
        ("a character cut short", b"/caf%C3.js", 400),
        ("a raw byte that is no UTF-8", b"/caf\xe9.js", 400),
        ("a dot escaped", b"/page%2Ejs", 200),
        ("a dot escaped in lower case", b"/page%2ejs", 200),
        ("an accented name escaped", b"/caf%C3%A9.js", 200),
        ("an accented name in raw UTF-8", b"/caf\xc3\xa9.js", 200),
        ("the last character there is", b"/%F4%8F%BF%BF", 404),
        ("one past the last", b"/%F4%90%80%80", 400),
        ("a missing file", b"/missing%20file.js", 404),
    ]

    def test_a_path_that_cannot_be_decoded_is_answered_400_and_leaves_no_line(self):
        with open(os.path.join(self.folder.name, "caf\u00e9.js"), "wb") as f:
            f.write(FILES["page.js"])
        phrases = {200: "OK", 400: "Bad Request", 404: "File not found"}
        for name, target, code in self.UNDECODABLE:
            for encoding in ("gzip", "identity"):
                with self.subTest(name, encoding=encoding):
                    self.assertEqual(self.status_line(target, **{"Accept-Encoding": encoding}),
                                     "HTTP/1.0 %d %s" % (code, phrases[code]))
        self.assertEqual(self.logged(), "")

    def test_no_file_outside_the_folder_is_served_through_a_link_or_dots(self):
        outside = tempfile.TemporaryDirectory()
        self.addCleanup(outside.cleanup)
        secret = b"var secret = 1;\n"
        os.mkdir(os.path.join(outside.name, "folder"))
        for name in ("secret.js", "folder/secret.js", "folder/index.html"):
            with open(os.path.join(outside.name, name), "wb") as f:
                f.write(secret)
        links = os.path.join(self.folder.name, "links")
        os.makedirs(os.path.join(links, "inner", "index_out"))
        self.addCleanup(shutil.rmtree, links)
        with open(os.path.join(links, "inner", "inner.js"), "wb") as f:
            f.write(FILES["page.js"])
        for name, target in [("file_out.js", os.path.join(outside.name, "secret.js")),
                             ("relative_out.js", os.path.relpath(os.path.join(outside.name, "secret.js"), links)),
                             ("folder_out", os.path.join(outside.name, "folder")),
                             ("inner/index_out/index.html", os.path.join(outside.name, "folder", "index.html")),
                             ("file_in.js", os.path.join("..", "page.js")), ("folder_in", "inner")]:
            os.symlink(target, os.path.join(links, name))
        above = "/../" + os.path.basename(outside.name)
        cases = [("/links/file_out.js", 404), ("/links/relative_out.js", 404), ("/links/folder_out", 404),
                 ("/links/folder_out/", 404), ("/links/folder_out/secret.js", 404),
                 ("/links/folder_out/index.html", 404), ("/links/inner/index_out/", 404),
                 (above + "/secret.js", 404), ("/%2e%2e/" + os.path.basename(outside.name) + "/secret.js", 404),
                 ("/links/inner/../.." + above + "/secret.js", 404), ("/links/file_in.js", 200),
                 ("/links/folder_in/inner.js", 200), ("/links/inner/inner.js", 200)]
        for path, code in cases:
            for encoding in ("gzip", "identity"):
                with self.subTest(path, encoding=encoding):
                    answer = self.raw(b"GET %s HTTP/1.0\r\nAccept-Encoding: %s\r\n\r\n" % (path.encode(),
                                                                                           encoding.encode()))
                    head, body = answer.split(b"\r\n\r\n", 1)
                    self.assertEqual(int(head.split(b" ", 2)[1]), code)
                    packed = b"\r\nContent-Encoding: gzip\r\n" in head + b"\r\n"
                    body = gzip.decompress(body) if packed else body
                    self.assertNotIn(b"secret", body)
                    if code == 200:
                        self.assertEqual((packed, body), (encoding == "gzip", FILES["page.js"]))
        self.assertEqual(self.logged(), "")


class LimitsTest(Served):
    """Servers of their own, each with an idle timeout and a bound on
    connections low enough to be reached in a moment."""
    IDLE = 2.0
    MOST = 5
    FILE_LIMIT = 64

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        with open(os.path.join(self.folder.name, "page.js"), "wb") as f:
            f.write(FILES["page.js"])

    def start(self, *options, **popen):
        self.server, self.port, self.errors = start_server(self.folder.name, *options, **popen)
        self.addCleanup(stop_server, self.server, self.errors)

    def hold(self, count):
        """COUNT connections opened and left idle, closed when the test ends."""
        held = [socket.create_connection(("127.0.0.1", self.port), timeout=10) for _ in range(count)]
        for s in held:
            self.addCleanup(s.close)
        return held

    def served_within(self, seconds):
        """Whether a GET is answered 200 within SECONDS, asked again while
        the answer is another."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                if self.status(b"/page.js") == 200:
                    return True
            except OSError:
                pass
            time.sleep(0.05)
        return False

    # What a visitor sends before it stops, or before it goes on with a
    # header that never ends, a byte at a time with a pause well within the
    # timeout between each.
    TOO_LITTLE = [("nothing", b"", False), ("half a request line", b"GET /pa", False),
                  ("a request line and no headers", b"GET /page.js HTTP/1.0\r\n", False),
                  ("headers without the empty line", b"GET /page.js HTTP/1.0\r\nHost: a\r\n", False),
                  ("a request a byte at a time", b"GET /page.js HTTP/1.0\r\nX-Slow: ", True)]

    def test_a_connection_that_sends_too_little_is_closed_after_the_idle_timeout_unanswered(self):
        self.start("--idle-timeout", str(self.IDLE))
        for name, sent, trickled in self.TOO_LITTLE:
            with self.subTest(name):
                with socket.create_connection(("127.0.0.1", self.port), timeout=self.IDLE + 10) as s:
                    start = time.monotonic()
                    try:
                        s.sendall(sent)
                        # Until the server closes, or long past when it should.
                        while trickled and not select.select([s], [], [], self.IDLE / 8)[0]:
                            if time.monotonic() - start > self.IDLE + 5:
                                break
                            s.send(b"a")
                        answer = s.recv(65536)
                    except (ConnectionResetError, BrokenPipeError):
                        # Closed with a byte sent unread.
                        answer = b""
                    closed = time.monotonic() - start
                self.assertEqual(answer, b"")
                self.assertGreater(closed, self.IDLE - 0.1)
                self.assertLess(closed, self.IDLE + 5)
        self.assertEqual(self.logged(), "")

    # Connections held idle, and the status that a request coming next gets
    # at once: the bound is reached with MOST held, not one before.
    HELD = [(MOST - 1, 200), (MOST, 503), (MOST + 3, 503)]

    def test_past_the_bound_a_connection_is_answered_503_at_once_and_served_once_the_idle_are_cut_off(self):
        for held, code in self.HELD:
            with self.subTest(held=held):
                self.start("--idle-timeout", str(self.IDLE), "--max-connections", str(self.MOST))
                start = time.monotonic()
                holders = self.hold(held)
                self.assertEqual(self.status(b"/page.js"), code)
                for s in holders[self.MOST:]:
                    self.assertEqual(s.recv(65536).split(b"\r\n", 1)[0], b"HTTP/1.0 503 Service Unavailable")
                # Answered before the first held connection can have been cut off.
                self.assertLess(time.monotonic() - start, self.IDLE)
                # Served while every holder is still open on this side.
                self.assertTrue(self.served_within(self.IDLE + 5))
                busy = self.logged()
                self.assertEqual(busy.count("\n"), 0 if code == 200 else 1, busy)

    def test_out_of_open_files_the_server_waits_without_spinning_and_serves_again(self):
        # A bound the file table is reached before, and a timeout that cuts
        # off no holder while the test lasts.
        limit = (self.FILE_LIMIT, self.FILE_LIMIT)
        self.start("--max-connections", "1000", "--idle-timeout", "60",
                   preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, limit))
        holders = self.hold(2 * self.FILE_LIMIT)
        full = os.strerror(errno.EMFILE)
        deadline = time.monotonic() + 10
        while full not in self.logged():
            self.assertLess(time.monotonic(), deadline, "the server never ran out of files")
            time.sleep(0.05)
        # The server's time on a processor while every file stays taken,
        # measured over a second and a half: a server that tries again and
        # again at once takes all of it.
        window = 1.5
        spent = self.processor_time()
        time.sleep(window)
        spent = self.processor_time() - spent
        self.assertLess(spent, window / 5)
        for s in holders:
            s.close()
        self.assertTrue(self.served_within(10))
        lines = self.logged().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(full, lines[0])

    def processor_time(self):
        """Seconds the server has run on a processor, every thread's."""
        with open("/proc/%d/stat" % self.server.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        # utime and stime, fields 14 and 15 of proc(5), counted from "state", field 3.
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


if __name__ == "__main__":
    unittest.main()
