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
policy, and may not be framed."""

import email.utils
import functools
import gzip
import http.server
import io
import os
import sys

from accept_encoding import takes_gzip

COMPRESSED = (".html", ".js", ".wasm", ".css", ".json", ".svg", ".txt")
KEPT_FOR_A_DAY = (".png", ".ico")
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "page", "page_policy.txt")) as policy:
    CONTENT_POLICY = policy.read().strip() + "; frame-ancestors 'none'"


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

    def send_head(self):
        """The headers of a GET or a HEAD, and the body to send for a GET."""
        path = self.translate_path(self.path)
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

    def handle_error(self, request, client_address):
        """One line for a request that failed, none for a visitor gone."""
        error = sys.exc_info()[1]
        if not isinstance(error, ConnectionError):
            print("serve.py: a request from %s failed: %r" % (client_address[0], error), file=sys.stderr, flush=True)


def main():
    folder = sys.argv[1]
    wanted = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(Handler, directory=folder)
    try:
        server = Server(("127.0.0.1", wanted), handler)
    except OSError:
        server = Server(("127.0.0.1", 0), handler)
    print("Serving %s at http://127.0.0.1:%d/" % (folder, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
