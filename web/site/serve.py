#!/usr/bin/env python3
"""Serves a static folder on 127.0.0.1 and prints its address.

usage: serve.py FOLDER [PORT] [--idle-timeout SECONDS] [--max-connections N]

PORT defaults to 8000; when that port is taken, a free one is used. 0 asks
for a free port at once. The address is printed as soon as the server
listens: "Serving FOLDER at http://127.0.0.1:PORT/".

Text, script and WebAssembly files go gzip-compressed to browsers that take
it. Pages, scripts and programs are checked again on every load (a page and
its program are rebuilt together, and must not be mixed from two builds);
pictures may be kept for a day. Every answer carries the pages' content
policy, and may not be framed.

Only files inside FOLDER are served: neither ".." nor a symbolic link that
points out of it (to a file or a folder) leads out, and such a path is
answered 404 as a missing file is. A path that cannot be decoded (a "%"
without two hex digits after it, bytes that are no UTF-8, a NUL) is
answered 400.

No visitor can starve the others. A connection has --idle-timeout seconds
(5 by default) to send its whole request, and as long for each piece of the
answer to be taken, or it is closed. At most --max-connections (256 by
default) are held at once; one more is answered "503 Service Unavailable"
at once and closed, without a thread of its own. When the process or the
system has no file left to open (or the kernel no memory), the server takes
no new connection until one closes, or for half a second, and tries again.
Each kind of failure is written to standard error once, as one line, when
it first happens."""

import argparse
import email.utils
import errno
import functools
import gzip
import http.server
import io
import os
import re
import socket
import sys
import threading
import time
import urllib.parse

from accept_encoding import takes_gzip

COMPRESSED = (".html", ".js", ".wasm", ".css", ".json", ".svg", ".txt")
KEPT_FOR_A_DAY = (".png", ".ico")
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "page", "page_policy.txt")) as policy:
    CONTENT_POLICY = policy.read().strip() + "; frame-ancestors 'none'"

IDLE_TIMEOUT = 5.0  # seconds for a connection's whole request, and for each write of its answer
# Connections with a thread of their own at once. A burst from many tabs is
# served all the same, as each request takes a moment; and 256 connections
# with a file open for each fit in the 1024 files a process may open by
# default, so that the bound and not the file table answers a crowd.
MAX_CONNECTIONS = 256
ACCEPT_PAUSE = 0.5  # seconds without taking connections when no file can be opened, unless one closes first
# Why accept fails when the process (EMFILE) or the system (ENFILE) has no
# file left to open, or the kernel no memory: failing again at once until
# something is freed, it is retried when a connection closes.
OUT_OF_ROOM = (errno.EMFILE, errno.ENFILE, errno.ENOBUFS, errno.ENOMEM)
BUSY_TEXT = b"Too many connections at once; try again in a moment.\n"
BUSY = (b"HTTP/1.0 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\n"
        b"Content-Length: %d\r\nRetry-After: 1\r\nCache-Control: no-cache\r\nContent-Security-Policy: %s\r\n"
        b"Connection: close\r\n\r\n%s" % (len(BUSY_TEXT), CONTENT_POLICY.encode("ascii"), BUSY_TEXT))
BAD_ESCAPE = re.compile(rb"%(?![0-9A-Fa-f]{2})")


def decoded_path(target):
    """The path of a request's target as text, or None when it cannot be
    decoded: a "%" without two hex digits, bytes that are no UTF-8 (an
    overlong form or a surrogate too), or a NUL."""
    # The request line was read as Latin-1: this gives its bytes back.
    raw = target.split("?", 1)[0].split("#", 1)[0].encode("latin-1")
    if BAD_ESCAPE.search(raw):
        return None
    try:
        path = urllib.parse.unquote_to_bytes(raw).decode("utf-8")
    except UnicodeDecodeError:
        return None
    return None if "\0" in path else path


def within(folder, path):
    """Whether PATH lies in FOLDER (a real path) once every symbolic link on
    the way is followed."""
    return os.path.commonpath([folder, os.path.realpath(path)]) == folder


def refuse(connection):
    """Answers 503 and closes, from the thread that accepts: the answer is
    small enough to go without waiting."""
    connection.setblocking(False)
    try:
        connection.send(BUSY)
        connection.shutdown(socket.SHUT_WR)
        # What the visitor has sent already, read so that closing does not
        # reset the connection before the answer is read.
        for _ in range(16):
            if not connection.recv(65536):
                break
    except OSError:
        pass
    connection.close()


class RequestReader(io.RawIOBase):
    """A connection's bytes, read within one deadline for the whole request:
    a visitor who sends nothing, half a request, or a request a byte at a
    time, is cut off when the deadline passes however often bytes come."""

    def __init__(self, connection, timeout):
        self.connection = connection
        self.timeout = timeout
        self.deadline = time.monotonic() + timeout

    def readable(self):
        return True

    def readinto(self, buffer):
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError("the request took over %g s" % self.timeout)
        self.connection.settimeout(left)
        try:
            return self.connection.recv_into(buffer)
        finally:
            self.connection.settimeout(self.timeout)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})
    # A request line without a version is answered as HTTP/1.0 would be,
    # so that every answer, an error too, starts with its status line.
    default_request_version = "HTTP/1.0"
    packed = {}  # path -> (modification time, gzip bytes)

    def setup(self):
        self.timeout = self.server.idle_timeout
        super().setup()
        self.rfile.close()
        self.rfile = io.BufferedReader(RequestReader(self.connection, self.timeout))

    def log_message(self, format, *args):
        pass

    def end_headers(self):
        # A request whose line could not be read has no path.
        path = getattr(self, "path", "").split("?", 1)[0]
        self.send_header("Cache-Control", "public, max-age=86400" if path.endswith(KEPT_FOR_A_DAY) else "no-cache")
        if path.endswith(COMPRESSED):
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Security-Policy", CONTENT_POLICY)
        super().end_headers()

    def translate_path(self, path):
        """The file that a target names, found from its path as decoded_path
        reads it (send_head has made sure that it can), escaped again for the
        parent class to decode."""
        return super().translate_path(urllib.parse.quote(decoded_path(path)))

    def send_head(self):
        """The headers of a GET or a HEAD, and the body to send for a GET."""
        if decoded_path(self.path) is None:
            self.send_error(400, explain="The path is no UTF-8 once its escapes are decoded, or holds a NUL.")
            return None
        path = self.translate_path(self.path)
        # A folder is answered with its index page, which must lie inside too.
        indexes = [os.path.join(path, name) for name in ("index.html", "index.htm")] if os.path.isdir(path) else []
        if not all(within(self.server.folder, p) for p in [path] + indexes):
            self.send_error(404, "File not found")
            return None
        if (not os.path.isfile(path) or not path.endswith(COMPRESSED)
                or not takes_gzip(self.headers.get_all("Accept-Encoding", []))):
            return super().send_head()
        modified = os.stat(path).st_mtime
        if self.unchanged_since_asked(modified):
            self.send_response(304)
            self.end_headers()
            return None
        cached = self.packed.get(path)
        if not cached or cached[0] != modified:
            with open(path, "rb") as f:
                cached = self.packed[path] = (modified, gzip.compress(f.read(), 9, mtime=0))
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(cached[1])))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        return io.BytesIO(cached[1])

    def unchanged_since_asked(self, modified):
        since = self.headers.get("If-Modified-Since")
        if not since or "If-None-Match" in self.headers:
            return False
        try:
            return int(modified) <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False


class Server(http.server.ThreadingHTTPServer):
    # Room for a burst of connections at once: a page and its program come
    # together, from every tab that loads.
    request_queue_size = 1024

    def __init__(self, address, folder, idle_timeout, max_connections):
        super().__init__(address, functools.partial(Handler, directory=folder))
        self.folder = os.path.realpath(folder)
        self.idle_timeout = idle_timeout
        self.max_connections = max_connections
        self.held = 0  # connections with a thread of their own
        self.closed = threading.Condition()  # notified when one of them closes
        self.reported = set()

    def report(self, kind, line):
        """LINE on standard error, the first time a failure of KIND happens."""
        with self.closed:
            first = kind not in self.reported
            self.reported.add(kind)
        if first:
            print("serve.py: " + line, file=sys.stderr, flush=True)

    def get_request(self):
        try:
            return super().get_request()
        except OSError as error:
            if error.errno in OUT_OF_ROOM:
                self.report(error.errno, "cannot take a connection: %s; waiting for one to close" %
                            os.strerror(error.errno))
                with self.closed:
                    self.closed.wait(ACCEPT_PAUSE)
            raise

    def process_request(self, request, client_address):
        """A thread for the connection, or 503 at once when the most are held."""
        with self.closed:
            taken = self.held < self.max_connections
            self.held += taken
        if not taken:
            self.report("full", "%d connections held at once, the most allowed; more are answered 503" %
                        self.max_connections)
            refuse(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.release()

    def release(self):
        with self.closed:
            self.held -= 1
            self.closed.notify_all()

    def handle_error(self, request, client_address):
        """One line for the first request that failed in each way, none for a
        visitor gone."""
        error = sys.exc_info()[1]
        if not isinstance(error, ConnectionError):
            self.report((type(error), getattr(error, "errno", None)),
                        "a request from %s failed: %r" % (client_address[0], error))


def above_zero(kind):
    def parse(text):
        value = kind(text)
        if not value > 0:
            raise argparse.ArgumentTypeError("%s is not above 0" % text)
        return value
    parse.__name__ = kind.__name__
    return parse


def main():
    parser = argparse.ArgumentParser(usage=argparse.SUPPRESS, description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", metavar="FOLDER")
    parser.add_argument("port", metavar="PORT", type=int, nargs="?", default=8000)
    parser.add_argument("--idle-timeout", metavar="SECONDS", type=above_zero(float), default=IDLE_TIMEOUT)
    parser.add_argument("--max-connections", metavar="N", type=above_zero(int), default=MAX_CONNECTIONS)
    options = parser.parse_args()
    limits = (options.folder, options.idle_timeout, options.max_connections)
    try:
        server = Server(("127.0.0.1", options.port), *limits)
    except OSError:
        server = Server(("127.0.0.1", 0), *limits)
    print("Serving %s at http://127.0.0.1:%d/" % (options.folder, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
