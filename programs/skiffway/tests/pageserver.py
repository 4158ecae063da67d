#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the browser tests; prints the port first.

/slow answers with the start of a page and then holds the rest back for a while, so that a test can
stop a load that is still running.
"""
import functools
import http.server
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/slow"):
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            try:
                self.wfile.write(b"<html><head><title>Slow</title></head><body>")
                self.wfile.flush()
                deadline = time.monotonic() + 30
                while time.monotonic() < deadline:
                    time.sleep(0.2)
                    self.wfile.write(b" ")
                    self.wfile.flush()
            except OSError:
                pass
            return
        super().do_GET()

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1]))
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
