"""A site served as it is but for one file, which the server refuses (404),
answers by closing the connection, or never answers: what a page meets on a
bad line or a broken server."""

import http.server
import os
import socket
import struct
import threading


class FaultySite:
    def __init__(self, folder, name, fault):
        """fault is "missing", "closed" or "silent"."""
        released = self.released = threading.Event()

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_message(self, *args):
                pass

            def do_GET(self):
                if os.path.basename(self.path.split("?")[0]) != name:
                    return super().do_GET()
                if fault == "missing":
                    return self.send_error(404)
                if fault == "silent":
                    released.wait()
                # Closed at once, reset rather than ended, with nothing said.
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.close_connection = True

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.address = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def url(self, path):
        return self.address + path

    def stop(self):
        self.released.set()
        self.server.shutdown()
        self.server.server_close()
