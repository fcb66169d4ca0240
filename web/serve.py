#!/usr/bin/env python3
"""Serves a static folder on 127.0.0.1 and prints its address.

usage: serve.py FOLDER [PORT]

PORT defaults to 8000; when that port is taken, a free one is used. 0 asks
for a free port at once. The address is printed as soon as the server
listens: "Serving FOLDER at http://127.0.0.1:PORT/"."""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, format, *args):
        pass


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
