#!/usr/bin/env python3
"""A legacy Authenticode time-stamp responder on 127.0.0.1, for make-fixtures.

legacy_tsa.py PORT_FILE TSA_CERT TSA_KEY

Answers one kind of POST: a base64 TimeStampRequest whose content is the
signature to stamp; the answer is a base64 PKCS #7 signed-data over that
signature, signed by the TSA certificate with its signing time. Writes the
time it signed at into "stamp" beside PORT_FILE.
"""
import base64
import http.server
import os
import subprocess
import sys
import tempfile
import time


def der_item(data, at):
    """(tag, content start, content end) of the DER item at `at`."""
    tag = data[at]
    length = data[at + 1]
    at += 2
    if length & 0x80:
        count = length & 0x7F
        length = int.from_bytes(data[at:at + count], "big")
        at += count
    return tag, at, at + length


def signature_of(request):
    # SEQUENCE { OID, SEQUENCE { OID data, [0] { OCTET STRING signature } } }
    _, at, _ = der_item(request, 0)
    _, _, end = der_item(request, at)          # the request's OID
    _, at, _ = der_item(request, end)          # the content info
    _, _, end = der_item(request, at)          # its content type
    _, at, _ = der_item(request, end)          # [0]
    tag, start, end = der_item(request, at)    # the signature
    assert tag == 0x04
    return request[start:end]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        signature = signature_of(base64.b64decode(body))
        with tempfile.TemporaryDirectory() as work:
            source = os.path.join(work, "signature")
            with open(source, "wb") as out:
                out.write(signature)
            stamp = int(time.time())
            signed = subprocess.run(
                ["openssl", "cms", "-sign", "-binary", "-nodetach", "-nosmimecap", "-md", "sha256",
                 "-outform", "DER", "-signer", sys.argv[2], "-inkey", sys.argv[3], "-in", source],
                check=True, capture_output=True).stdout
        with open(os.path.join(os.path.dirname(sys.argv[1]), "stamp"), "w") as out:
            out.write("%d %s\n" % (stamp, time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime(stamp))))
        answer = base64.b64encode(signed)
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1] + ".part", "w") as out:
    out.write(str(server.server_address[1]))
os.replace(sys.argv[1] + ".part", sys.argv[1])
server.serve_forever()
