#!/usr/bin/env python3
"""An HTTP server for the tests of Ombrel in the test host.

message_server.py PORT_FILE LOG_FILE

Logs one line per connection to LOG_FILE (the request line, empty when the
peer sent none), so a test counts every connection a renderer made.
/blue.bmp answers a 16 x 16 bitmap of pure blue, anything else "404 Not
Here". Stops when PORT_FILE is removed, and after 60 seconds in any case.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "testing"))
import loopback_server  # noqa: E402


def bitmap(width, height, bgr):
    row = bgr * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


BLUE = bitmap(16, 16, b"\xff\x00\x00")


def answer(connection, log_file):
    path = loopback_server.logged_path(connection, log_file)
    if path == "/blue.bmp":
        head, body = b"HTTP/1.0 200 OK\r\nContent-Type: image/bmp\r\n", BLUE
    else:
        head, body = b"HTTP/1.0 404 Not Here\r\nContent-Type: text/plain\r\n", b"not here"
    loopback_server.send(connection, head, body)


loopback_server.run(answer)
