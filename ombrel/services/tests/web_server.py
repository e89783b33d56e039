#!/usr/bin/env python3
"""The HTTP server of the download tests, on 127.0.0.1 and a free port.

web_server.py PORT_FILE

Writes "<port> <closed port>" into PORT_FILE: its own port and one that
nothing listens on. Stops when PORT_FILE is removed, and after 600
seconds in any case. Routes:

  /small              200, a short text body
  /peek               200, 1,000 bytes
  /missing            404 "Nothing Here"
  /auth               401 with a Basic challenge
  /gzip               200, a gzip body with Content-Encoding
  /nolength           200, 200,000 bytes without Content-Length, Last-Modified
  /huge               Content-Length 2,000,000,000 and 1,000 bytes, then closed
  /slow               answers nothing for 60 seconds
  /redirect           302 to /small
  /encoding           200, the request's Accept-Encoding (or "none")
  /count/NAME         200 "counted", counting hits of NAME
  /countmissing/NAME  404, counting hits of NAME
  /hits/NAME          200, the hits of NAME so far
  /lastmod/SECONDS    200 with Last-Modified at SECONDS since 1970 (UTC)
  POST /form          200, "<Content-Type>|<body>"
"""
import email.utils
import gzip
import http.server
import os
import socket
import sys
import threading
import time

HITS = {}
LOCK = threading.Lock()
GZIP_TEXT = b"compressed body " * 100


def count(name):
    with LOCK:
        HITS[name] = HITS.get(name, 0) + 1


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send_body(self, code, body, reason=None, headers=(), length=True):
        self.send_response(code, reason)
        for name, value in headers:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path == "/small":
            self.send_body(200, b"small body", headers=[("Content-Type", "text/plain")])
        elif path == "/peek":
            self.send_body(200, b"0123456789" * 100)
        elif path == "/missing":
            self.send_body(404, b"not here", reason="Nothing Here")
        elif path == "/auth":
            self.send_body(401, b"login first", headers=[("WWW-Authenticate", 'Basic realm="suite"')])
        elif path == "/gzip":
            self.send_body(200, gzip.compress(GZIP_TEXT), headers=[("Content-Encoding", "gzip")])
        elif path == "/nolength":
            self.send_body(200, b"n" * 200000, length=False,
                           headers=[("Last-Modified", "Tue, 15 Nov 1994 08:12:31 GMT")])
        elif path == "/huge":
            self.send_response(200)
            self.send_header("Content-Length", "2000000000")
            self.end_headers()
            self.wfile.write(b"h" * 1000)
            self.wfile.flush()
            self.close_connection = True
        elif path == "/slow":
            time.sleep(60)
        elif path == "/redirect":
            self.send_body(302, b"", headers=[("Location", "/small")])
        elif path == "/encoding":
            self.send_body(200, (self.headers.get("Accept-Encoding") or "none").encode())
        elif path.startswith("/count/"):
            count(path[7:])
            self.send_body(200, b"counted")
        elif path.startswith("/countmissing/"):
            count(path[14:])
            self.send_body(404, b"", reason="Not Found")
        elif path.startswith("/hits/"):
            with LOCK:
                self.send_body(200, str(HITS.get(path[6:], 0)).encode())
        elif path.startswith("/lastmod/"):
            stamp = email.utils.formatdate(int(path[9:]), usegmt=True)
            self.send_body(200, b"x", headers=[("Last-Modified", stamp)])
        else:
            self.send_body(404, b"", reason="No Route")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        kind = (self.headers.get("Content-Type") or "").encode()
        self.send_body(200, kind + b"|" + body)


def main():
    port_file = sys.argv[1]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    closed = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    closed.bind(("127.0.0.1", 0))
    closed_port = closed.getsockname()[1]
    closed.close()
    temporary = port_file + ".part"
    with open(temporary, "w") as out:
        out.write("%d %d" % (server.server_address[1], closed_port))
    os.replace(temporary, port_file)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    deadline = time.monotonic() + 600
    while time.monotonic() < deadline and os.path.exists(port_file):
        time.sleep(0.2)
    server.shutdown()


if __name__ == "__main__":
    main()
