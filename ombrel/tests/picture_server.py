#!/usr/bin/env python3
"""An HTTP server of pictures for the browser host's tests.

picture_server.py PORT_FILE LOG_FILE

Logs the request line of every connection to LOG_FILE. /ok.bmp answers a
small bitmap, /missing.png "404 Picture Missing", /setup.exe a program, anything else "500
Picture Broken". Stops when PORT_FILE is removed, and after 60 seconds in
any case.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "testing"))
import loopback_server  # noqa: E402

BITMAP = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pages", "blankimg.bmp"), "rb").read()


def answer(connection, log_file):
    path = loopback_server.logged_path(connection, log_file)
    if path == "/ok.bmp":
        head, body = b"HTTP/1.0 200 OK\r\nContent-Type: image/bmp\r\n", BITMAP
    elif path == "/missing.png":
        head, body = b"HTTP/1.0 404 Picture Missing\r\nContent-Type: text/plain\r\n", b"missing"
    elif path == "/setup.exe":
        head, body = b"HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n", b"MZ" + bytes(62)
    else:
        head, body = b"HTTP/1.0 500 Picture Broken\r\nContent-Type: text/plain\r\n", b"broken"
    loopback_server.send(connection, head, body)


loopback_server.run(answer)
