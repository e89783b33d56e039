#!/usr/bin/env python3
"""The settings tests' server on 127.0.0.1 and a free high port: whois and
HTTP on one port, told apart by the request.

settings_server.py PORT_FILE LOG_FILE

Whois: "org" (any case) answers with "domain:" after an empty line,
"lf" the same with bare LF line ends, anything else with no match.
HTTP (GET or HEAD):
  /cgi-bin/whois?q=NAME  a page whose <pre> block holds the whois answer
  /lastmod/SECONDS       200 with Last-Modified at SECONDS since 1970 (UTC)
  anything else          404
Every request's first line goes to LOG_FILE. Stops when PORT_FILE is
removed, and after 60 seconds in any case.
"""
import email.utils
import os
import socket
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "testing"))
import loopback_server  # noqa: E402


def whois_answer(name):
    if name.lower() == b"org":
        return b"% IANA WHOIS server\r\n% one object\r\n\r\ndomain:       ORG\r\n\r\norganisation: Test\r\n"
    if name.lower() == b"lf":
        return b"% IANA WHOIS server\n\ndomain:       LF\n"
    return b"% IANA WHOIS server\r\n\r\n% Error: no matching objects\r\n"


def http_answer(line):
    parts = line.split(b" ")
    path = parts[1].decode("latin-1") if len(parts) > 1 else "/"
    head = parts[0] == b"HEAD"
    headers = []
    if path.startswith("/cgi-bin/whois?q="):
        answer = whois_answer(path[len("/cgi-bin/whois?q="):].encode()).replace(b"\r\n", b"\n")
        body = b"<html><body><h1>Whois</h1><pre>" + b"% page head\n\n" + answer + b"</pre></body></html>"
        status = b"200 OK"
        headers.append(b"Content-Type: text/html")
    elif path.startswith("/lastmod/"):
        body = b"x" * 64
        status = b"200 OK"
        stamp = email.utils.formatdate(int(path[len("/lastmod/"):]), usegmt=True)
        headers.append(b"Last-Modified: " + stamp.encode())
    else:
        body = b""
        status = b"404 No Route"
    reply = b"HTTP/1.0 " + status + b"\r\nContent-Length: " + str(len(body)).encode() + b"\r\n"
    reply += b"".join(h + b"\r\n" for h in headers) + b"Connection: close\r\n\r\n"
    return reply + (b"" if head else body)


def answer(connection, log_file):
    connection.settimeout(5)
    received = b""
    try:
        while b"\n" not in received and len(received) < 4096:
            chunk = connection.recv(1024)
            if not chunk:
                break
            received += chunk
        line = received.split(b"\r\n")[0].split(b"\n")[0]
        with open(log_file, "a") as log:
            log.write(repr(line) + "\n")
        if line.startswith(b"GET ") or line.startswith(b"HEAD "):
            # The rest of the request head, unread, would reset the connection.
            while b"\r\n\r\n" not in received and len(received) < 65536:
                chunk = connection.recv(4096)
                if not chunk:
                    break
                received += chunk
            connection.sendall(http_answer(line))
        else:
            connection.sendall(whois_answer(line.strip()))
    except (socket.timeout, OSError):
        pass
    connection.close()


if __name__ == "__main__":
    loopback_server.run(answer, seconds=120)
