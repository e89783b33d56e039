"""The script side of the tests' loopback servers (script_server.h).

A server script calls run(handle) with its connection handler. Started as
"script PORT_FILE LOG_FILE", it listens on 127.0.0.1 and a free high port,
writes the port into PORT_FILE and hands every connection with LOG_FILE
to the handler. It stops when PORT_FILE is removed, and after 60 seconds
in any case.
"""
import os
import socket
import sys
import time


def run(handle, seconds=60):
    port_file, log_file = sys.argv[1], sys.argv[2]
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(4)
    server.settimeout(0.5)
    temporary = port_file + ".part"
    with open(temporary, "w") as out:
        out.write(str(server.getsockname()[1]))
    os.replace(temporary, port_file)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and os.path.exists(port_file):
        try:
            connection, _ = server.accept()
        except socket.timeout:
            continue
        try:
            handle(connection, log_file)
        finally:
            connection.close()
    server.close()


def read_head(connection, limit=8192):
    """The bytes of an HTTP request up to its empty line (or what came
    within five seconds, at most limit bytes)."""
    connection.settimeout(5)
    received = b""
    try:
        while b"\r\n\r\n" not in received and len(received) < limit:
            chunk = connection.recv(1024)
            if not chunk:
                break
            received += chunk
    except socket.timeout:
        pass
    return received


def logged_path(connection, log_file):
    """Reads a request, logs its request line (empty when the peer sent
    none) and gives the path it asked for."""
    line = read_head(connection).split(b"\r\n")[0].decode("latin-1")
    with open(log_file, "a") as log:
        log.write(line + "\n")
    parts = line.split(" ")
    return parts[1] if len(parts) > 1 else ""


def send(connection, head, body):
    """An answer with its length; a peer that went away is no error."""
    try:
        connection.sendall(head + b"Content-Length: " + str(len(body)).encode() + b"\r\n\r\n" + body)
    except OSError:
        pass
