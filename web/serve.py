#!/usr/bin/env python3
"""Serves a static folder on 127.0.0.1 and prints its address.

usage: serve.py FOLDER [PORT]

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
answered 400."""

import email.utils
import functools
import gzip
import http.server
import io
import os
import re
import sys
import urllib.parse

from accept_encoding import takes_gzip

COMPRESSED = (".html", ".js", ".wasm", ".css", ".json", ".svg", ".txt")
KEPT_FOR_A_DAY = (".png", ".ico")
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_policy.txt")) as policy:
    CONTENT_POLICY = policy.read().strip() + "; frame-ancestors 'none'"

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


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})
    # A request line without a version is answered as HTTP/1.0 would be,
    # so that every answer, an error too, starts with its status line.
    default_request_version = "HTTP/1.0"
    packed = {}  # path -> (modification time, gzip bytes)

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

    def __init__(self, address, folder):
        super().__init__(address, functools.partial(Handler, directory=folder))
        self.folder = os.path.realpath(folder)

    def handle_error(self, request, client_address):
        """One line for a request that failed, none for a visitor gone."""
        error = sys.exc_info()[1]
        if not isinstance(error, ConnectionError):
            print("serve.py: a request from %s failed: %r" % (client_address[0], error), file=sys.stderr, flush=True)


def main():
    folder = sys.argv[1]
    wanted = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    try:
        server = Server(("127.0.0.1", wanted), folder)
    except OSError:
        server = Server(("127.0.0.1", 0), folder)
    print("Serving %s at http://127.0.0.1:%d/" % (folder, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
