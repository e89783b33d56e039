#!/usr/bin/env python3
"""A Finger server for the tests, on 127.0.0.1 and a free high port.

finger_server.py PORT_FILE LOG_FILE

Writes its port into PORT_FILE, answers each connection by the query it
reads, and appends every query it received (as repr of the bytes) to
LOG_FILE. It stops when PORT_FILE is removed, and after 60 seconds in any
case.
"""
import os
import socket
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "host", "testing"))
import loopback_server  # noqa: E402

ANSWERS = {
    b"": [b"Login     Name", b"alice     Alice Archer", b"bob       Bob Baker"],
    b"alice": [b"Login: alice", b"Name: Alice Archer", b"Plan:", b"  Finger tests."],
    b"blank": [b"before the blank line", b"", b"after the blank line"],
    b"long": [b"L" * 299 + b"!", b"after the long line"],
}


def answer(connection, log_file):
    connection.settimeout(5)
    received = b""
    try:
        while b"\n" not in received and len(received) < 1024:
            chunk = connection.recv(256)
            if not chunk:
                break
            received += chunk
    except socket.timeout:
        pass
    with open(log_file, "a") as log:
        log.write(repr(received) + "\n")
    query = received.split(b"\r\n")[0].strip()
    lines = ANSWERS.get(query, [b"finger: " + query + b": no such user."])
    connection.sendall(b"".join(line + b"\r\n" for line in lines))
    connection.close()


if __name__ == "__main__":
    loopback_server.run(answer)
