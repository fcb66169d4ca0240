#!/usr/bin/env python3
"""Serves a static folder on 127.0.0.1 and prints its address.

usage: serve.py FOLDER [PORT]

PORT defaults to 8000; when that port is taken, a free one is used. 0 asks
for a free port at once. The address is printed as soon as the server
listens: "Serving FOLDER at http://127.0.0.1:PORT/".

Text, script and WebAssembly files go gzip-compressed to browsers that take
it. Pages, scripts and programs are checked again on every load (a page and
its program are rebuilt together, and must not be mixed from two builds);
pictures may be kept for a day."""

import email.utils
import functools
import gzip
import http.server
import os
import sys

COMPRESSED = (".html", ".js", ".wasm", ".css", ".json", ".svg", ".txt")
KEPT_FOR_A_DAY = (".png", ".ico")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})
    packed = {}  # path -> (modification time, gzip bytes)

    def log_message(self, format, *args):
        pass

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        self.send_header("Cache-Control", "public, max-age=86400" if path.endswith(KEPT_FOR_A_DAY) else "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if (not os.path.isfile(path) or not path.endswith(COMPRESSED)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().do_GET()
        modified = os.stat(path).st_mtime
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(modified) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        cached = self.packed.get(path)
        if not cached or cached[0] != modified:
            with open(path, "rb") as f:
                cached = self.packed[path] = (modified, gzip.compress(f.read(), 9, mtime=0))
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(cached[1])))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        self.wfile.write(cached[1])
        return None


def main():
    folder = sys.argv[1]
    wanted = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", wanted), handler)
    except OSError:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print("Serving %s at http://127.0.0.1:%d/" % (folder, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
