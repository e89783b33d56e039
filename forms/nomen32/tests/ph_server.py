#!/usr/bin/env python3
"""A PH server for the tests, on 127.0.0.1 and a free high port.

ph_server.py PORT_FILE LOG_FILE

Writes its port into PORT_FILE and answers each connection's commands:
"query <text>" by the text, "quit" with a farewell. Every command it
receives is appended to LOG_FILE (as repr of the bytes). It stops when
PORT_FILE is removed, and after 60 seconds in any case; every wait on a
client is bounded.
"""
import os
import socket
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "host", "testing"))
import loopback_server  # noqa: E402

LEE = [
    b"102:There were 2 matches to your request.",
    b"-200:1:        name: Lee Ann",
    b"-200:1:       email: ann.lee@example.test",
    b"-200:1:       phone: +49 30 1111 0001",
    b"-200:1:  department: Research",
    b"-200:1:     address: Hauptstrasse 1",
    b"-200:1:      postal: 10115 Berlin",
    b"-200:1:         fax: +49 30 1111 0099",
    b"-200:1:       other: Leads the research group",
    b"-200:2:        name: Keller Dieter",
    b"-200:2:       phone: +49 89 2222 0001",
    b"200:Ok.",
]
ANSWERS = {
    b"lee": LEE,
    b"nobody": [b"501:No matches to your query."],
    # The host hands a line over 256 bytes on in pieces.
    b"long": [b"102:There was 1 match to your request.", b"-200:1:        name: Long Line",
              b"-200:1:       email: long@example.test", b"-200:1:       other: " + b"x" * 300, b"200:Ok."],
    b"many": [b"102:There were 500 matches to your request."]
    + [b"-200:%d:        name: Person %03d" % (i, 501 - i) for i in range(1, 501)] + [b"200:Ok."],
}


def serve(connection, log_file):
    connection.settimeout(5)
    pending = b""
    while True:
        while b"\n" not in pending:
            try:
                chunk = connection.recv(1024)
            except socket.timeout:
                return
            if not chunk:
                return
            pending += chunk
        line, pending = pending.split(b"\n", 1)
        line += b"\n"
        with open(log_file, "a") as log:
            log.write(repr(line) + "\n")
        command = line.strip()
        if command == b"quit":
            connection.sendall(b"200:Bye!\r\n")
            return
        if command.startswith(b"query "):
            text = command[6:].strip()
            if text == b"stop":
                # Half a reply, then the server is gone.
                connection.sendall(b"102:There were 2 matches to your request.\r\n-200:1:        name: Half\r\n")
                return
            lines = ANSWERS.get(text, [b"501:No matches to your query."])
            connection.sendall(b"".join(l + b"\r\n" for l in lines))
        else:
            connection.sendall(b"598:Command unknown.\r\n")


if __name__ == "__main__":
    loopback_server.run(serve)
