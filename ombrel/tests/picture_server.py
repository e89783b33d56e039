#!/usr/bin/env python3
"""An HTTP server of pictures for the browser host's tests.

picture_server.py PORT_FILE LOG_FILE

Logs the request line of every connection to LOG_FILE. /ok.bmp answers a
small bitmap, /missing.png "404 Picture Missing", anything else "500
Picture Broken". Stops when PORT_FILE is removed, and after 60 seconds in
any case.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "testing"))
import loopback_server  # noqa: E402

BITMAP = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pages", "blankimg.bmp"), "rb").read()


def answer(connection, log_file):
    line = loopback_server.read_head(connection).split(b"\r\n")[0].decode("latin-1")
    with open(log_file, "a") as log:
        log.write(line + "\n")
    parts = line.split(" ")
    path = parts[1] if len(parts) > 1 else ""
    if path == "/ok.bmp":
        head, body = b"HTTP/1.0 200 OK\r\nContent-Type: image/bmp\r\n", BITMAP
    elif path == "/missing.png":
        head, body = b"HTTP/1.0 404 Picture Missing\r\nContent-Type: text/plain\r\n", b"missing"
    else:
        head, body = b"HTTP/1.0 500 Picture Broken\r\nContent-Type: text/plain\r\n", b"broken"
    connection.sendall(head + b"Content-Length: " + str(len(body)).encode() + b"\r\n\r\n" + body)


loopback_server.run(answer)
