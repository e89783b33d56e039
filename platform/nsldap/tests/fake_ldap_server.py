#!/usr/bin/env python3
"""A scripted LDAP server on 127.0.0.1 for what a real server will not do.

Binds always succeed. A search's base DN picks the script:
  cn=silent      never answers
  cn=reset       half an entry, then a connection reset
  cn=truncated   an entry whose attribute runs past its parent
  cn=oversized   a message that claims 32 MiB
  cn=longlength  a message length in five bytes
  cn=references  entries with a reference, a notice and a stray answer between them
  cn=timelimit   two entries, then time limit exceeded
  cn=trickle     two entries sent a few bytes at a time
  cn=many,N      N entries
The server writes its port to --port-file and stops by itself after
--lifetime seconds or when the process that started it ends; every wait on
a client is bounded.
"""
import argparse
import os
import socket
import struct
import threading
import time


def tlv(tag, content):
    n = len(content)
    if n < 0x80:
        return bytes([tag, n]) + content
    length = n.to_bytes((n.bit_length() + 7) // 8, "big")
    return bytes([tag, 0x80 | len(length)]) + length + content


def integer(value, tag=0x02):
    return tlv(tag, value.to_bytes(max(1, (value.bit_length() + 8) // 8), "big", signed=True))


def octets(text, tag=0x04):
    return tlv(tag, text.encode() if isinstance(text, str) else text)


def message(msgid, op):
    return tlv(0x30, integer(msgid) + op)


def result(msgid, op_tag, code):
    return message(msgid, tlv(op_tag, integer(code, 0x0A) + octets("") + octets("")))


def entry(msgid, dn, attributes):
    attrs = b"".join(tlv(0x30, octets(name) + tlv(0x31, b"".join(octets(v) for v in values)))
                     for name, values in attributes)
    return message(msgid, tlv(0x64, octets(dn) + tlv(0x30, attrs)))


def person(msgid, i):
    return entry(msgid, "cn=Person %d,o=fake" % i,
                 [("cn", ["Person %d" % i]), ("mail", ["person%d@fake.test" % i]),
                  ("telephoneNumber", ["+1 555 %04d" % i, "+1 555 9%03d" % (i % 1000)])])


def read_exactly(conn, n):
    data = b""
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    return data


def read_message(conn):
    head = read_exactly(conn, 2)
    length = head[1]
    if length & 0x80:
        length = int.from_bytes(read_exactly(conn, length & 0x7F), "big")
    return read_exactly(conn, length)


def parse_request(body):
    """The message id, the operation tag and, for a search, the base DN."""
    pos = 0

    def element():
        nonlocal pos
        tag, length = body[pos], body[pos + 1]
        pos += 2
        if length & 0x80:
            count = length & 0x7F
            length = int.from_bytes(body[pos:pos + count], "big")
            pos += count
        start = pos
        pos += length
        return tag, body[start:pos]

    _, msgid = element()
    op, content = element()
    base = ""
    if op == 0x63:
        base = content[2:2 + content[1]].decode(errors="replace")
    return int.from_bytes(msgid, "big"), op, base


def wait_for_close(conn, seconds):
    conn.settimeout(seconds)
    try:
        while conn.recv(4096):
            pass
    except OSError:
        pass


def answer_search(conn, msgid, base):
    if base == "cn=silent":
        wait_for_close(conn, 20)
        return False
    if base == "cn=reset":
        data = person(msgid, 1)
        conn.sendall(data[: len(data) // 2])
        time.sleep(0.2)
        conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        return False
    if base == "cn=truncated":
        bad = bytearray(person(msgid, 1))
        bad[bad.index(b"\x04\x02cn") + 1] = 0x7F  # the attribute name now claims 127 bytes
        conn.sendall(bytes(bad))
        wait_for_close(conn, 10)
        return False
    if base == "cn=oversized":
        conn.sendall(bytes([0x30, 0x84, 0x02, 0x00, 0x00, 0x00]) + b"\x02\x01\x02")
        wait_for_close(conn, 10)
        return False
    if base == "cn=longlength":
        conn.sendall(bytes([0x30, 0x85, 0, 0, 0, 0, 9]) + result(msgid, 0x65, 0)[2:])
        wait_for_close(conn, 10)
        return False
    if base == "cn=references":
        conn.sendall(person(msgid, 1)
                     + message(msgid, tlv(0x73, octets("ldap://elsewhere.test/o=fake")))
                     + message(0, tlv(0x78, integer(0, 0x0A) + octets("") + octets("")))
                     + person(msgid + 1000, 99)
                     + person(msgid, 2)
                     + result(msgid, 0x65, 0))
        return True
    if base == "cn=timelimit":
        conn.sendall(person(msgid, 1) + person(msgid, 2) + result(msgid, 0x65, 3))
        return True
    if base == "cn=trickle":
        data = person(msgid, 1) + person(msgid, 2) + result(msgid, 0x65, 0)
        for i in range(0, len(data), 3):
            conn.sendall(data[i:i + 3])
            time.sleep(0.001)
        return True
    if base.startswith("cn=many,"):
        count = int(base.split(",", 1)[1])
        conn.sendall(b"".join(person(msgid, i) for i in range(count)) + result(msgid, 0x65, 0))
        return True
    conn.sendall(result(msgid, 0x65, 32))  # no such object
    return True


def serve(conn):
    with conn:
        conn.settimeout(30)
        try:
            while True:
                msgid, op, base = parse_request(read_message(conn))
                if op == 0x60:
                    conn.sendall(result(msgid, 0x61, 0))
                elif op == 0x63:
                    if not answer_search(conn, msgid, base):
                        return
                else:
                    return  # unbind, or anything else: done
        except (OSError, ConnectionError, IndexError, ValueError):
            return


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--lifetime", type=float, default=300)
    args = parser.parse_args()
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    listener.settimeout(0.5)
    tmp = args.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.rename(tmp, args.port_file)
    stop = time.monotonic() + args.lifetime
    parent = os.getppid()
    while time.monotonic() < stop and os.getppid() == parent:
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


if __name__ == "__main__":
    main()
