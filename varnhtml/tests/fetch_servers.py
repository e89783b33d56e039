#!/usr/bin/env python3
"""Loopback servers for the picture fetchers' tests.

  http     127.0.0.1  pictures, relocations, Basic authentication, errors
  http2    127.0.0.2  the same routes: a second host for credentials
  proxy    127.0.0.1  a forward proxy that demands Proxy-Authorization
  silent   127.0.0.1  accepts connections and never answers
  https    127.0.0.1  the pictures over TLS, with --tls-dir: a test CA made there
                      (ca.pem), a certificate for 127.0.0.1 signed by it whose
                      revocation list the http server serves as /ca.crl

Routes: /pic.gif /pic.png /pic.jpg, /redirect.gif (302 to /pic.gif),
/auth/pic.gif (401 realm "pics" unless user:secret), /missing.gif (404),
/error-image.png (404 with a PNG body), /page.html (text), /slow.gif (3 s),
/chunked.gif (chunked coding), /lying-length.gif (claims 2 GB, sends 10 bytes).
Every request is appended to --log as "server path authorization
proxy-authorization". The ports go to --port-file as name=port lines; the
servers stop after --lifetime seconds.
"""
import argparse
import base64
import gzip
import http.client
import http.server
import os
import socket
import ssl
import subprocess
import threading
import time
import urllib.parse

GIF = b"GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;"
PNG = (b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89"
       b"\x00\x00\x00\rIDATx\x9cc\xf8\x0f\x00\x00\x01\x01\x00\x05\x18\xd8N\x00\x00\x00\x00IEND\xaeB`\x82")
JPEG = b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xd9"
USER = "Basic " + base64.b64encode(b"user:secret").decode()
PROXY_USER = "Basic " + base64.b64encode(b"puser:psecret").decode()

log_lock = threading.Lock()
log_path = None
crl_path = None


def make_test_ca(folder, crl_url):
    """A CA, an empty revocation list, and a server certificate for 127.0.0.1."""
    def run(*command):
        subprocess.run(command, cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, "index.txt"), "w").close()
    with open(os.path.join(folder, "crlnumber"), "w") as f:
        f.write("01\n")
    with open(os.path.join(folder, "ca.cnf"), "w") as f:
        f.write("[ca]\ndefault_ca=test\n[test]\ndatabase=index.txt\ncrlnumber=crlnumber\n"
                "default_md=sha256\ndefault_crl_days=2\n")
    with open(os.path.join(folder, "server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:127.0.0.1\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n"
                "crlDistributionPoints=URI:%s\n" % crl_url)
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
        "-days", "2", "-subj", "/CN=Varn test CA", "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    run("openssl", "ca", "-config", "ca.cnf", "-gencrl", "-keyfile", "ca.key", "-cert", "ca.pem", "-out", "ca.crl.pem")
    run("openssl", "crl", "-in", "ca.crl.pem", "-outform", "DER", "-out", "ca.crl")
    run("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
        "-subj", "/CN=127.0.0.1")
    run("openssl", "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
        "-out", "server.pem", "-days", "2", "-extfile", "server.ext")
    # The server sends its whole chain, as servers do.
    with open(os.path.join(folder, "chain.pem"), "wb") as out:
        for name in ("server.pem", "ca.pem"):
            with open(os.path.join(folder, name), "rb") as part:
                out.write(part.read())


def record(server, handler):
    with log_lock, open(log_path, "a") as f:
        f.write("%s %s %s %s\n" % (server, handler.path, handler.headers.get("Authorization", "-"),
                                   handler.headers.get("Proxy-Authorization", "-")))


class Pictures(http.server.BaseHTTPRequestHandler):
    server_name_tag = "http"
    timeout = 30

    def log_message(self, *args):
        pass

    def send_bytes(self, status, content_type, body, extra=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        record(self.server.tag, self)
        path = urllib.parse.urlsplit(self.path).path
        if path == "/pic.gif":
            self.send_bytes(200, "image/gif", GIF)
        elif path == "/pic.png":
            self.send_bytes(200, "image/png", PNG)
        elif path == "/ca.crl" and crl_path:
            with open(crl_path, "rb") as f:
                self.send_bytes(200, "application/pkix-crl", f.read())
        elif path == "/pic.jpg":
            self.send_bytes(200, "image/jpeg", JPEG)
        elif path == "/gzip.png":
            self.send_bytes(200, "image/png", gzip.compress(PNG))
        elif path == "/redirect.gif":
            self.send_bytes(302, "text/html", b"<a href=/pic.gif>moved</a>", [("Location", "/pic.gif")])
        elif path == "/auth/pic.gif":
            if self.headers.get("Authorization") == USER:
                self.send_bytes(200, "image/gif", GIF)
            else:
                self.send_bytes(401, "text/html", b"<h1>login</h1>", [("WWW-Authenticate", 'Basic realm="pics"')])
        elif path == "/error-image.png":
            self.send_bytes(404, "image/png", PNG)
        elif path == "/page.html":
            self.send_bytes(200, "text/html", b"<html><body>not a picture</body></html>")
        elif path == "/slow.gif":
            time.sleep(3)
            self.send_bytes(200, "image/gif", GIF)
        elif path == "/chunked.gif":
            half = len(GIF) // 2
            self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\nTransfer-Encoding: chunked\r\n"
                             b"Connection: close\r\n\r\n")
            for part in (GIF[:half], GIF[half:]):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part))
            self.wfile.write(b"0\r\n\r\n")
            self.close_connection = True
        elif path == "/lying-length.gif":
            self.wfile.write(b"HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\nContent-Length: 2000000000\r\n\r\n"
                             + GIF[:10])
            self.close_connection = True
        else:
            self.send_bytes(404, "text/html", b"<h1>Not Found</h1>")


class Proxy(http.server.BaseHTTPRequestHandler):
    timeout = 30

    def log_message(self, *args):
        pass

    def do_GET(self):
        record("proxy", self)
        if self.headers.get("Proxy-Authorization") != PROXY_USER:
            body = b"<h1>proxy login</h1>"
            self.send_response(407)
            self.send_header("Proxy-Authenticate", 'Basic realm="proxy"')
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        target = urllib.parse.urlsplit(self.path)
        if target.hostname not in ("127.0.0.1", "127.0.0.2"):
            self.send_error(403)
            return
        upstream = http.client.HTTPConnection(target.hostname, target.port or 80, timeout=10)
        upstream.request("GET", target.path or "/")
        answer = upstream.getresponse()
        body = answer.read()
        self.send_response(answer.status, answer.reason)
        self.send_header("Content-Type", answer.getheader("Content-Type", "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        upstream.close()


def serve(address, handler, tag, tls=None):
    server = http.server.ThreadingHTTPServer((address, 0), handler)
    server.daemon_threads = True
    server.tag = tag
    if tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*tls)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def silent(held):
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)

    def accept():
        while True:
            connection, _ = listener.accept()
            held.append(connection)  # kept open, never read or answered

    threading.Thread(target=accept, daemon=True).start()
    return listener.getsockname()[1]


def main():
    global log_path, crl_path
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--lifetime", type=float, default=600)
    parser.add_argument("--tls-dir")
    args = parser.parse_args()
    log_path = args.log
    open(log_path, "w").close()
    held = []
    ports = {
        "http": serve("127.0.0.1", Pictures, "http"),
        "http2": serve("127.0.0.2", Pictures, "http2"),
        "proxy": serve("127.0.0.1", Proxy, "proxy"),
        "silent": silent(held),
    }
    if args.tls_dir:
        try:
            make_test_ca(args.tls_dir, "http://127.0.0.1:%d/ca.crl" % ports["http"])
            crl_path = os.path.join(args.tls_dir, "ca.crl")
            ports["https"] = serve("127.0.0.1", Pictures, "https", (os.path.join(args.tls_dir, "chain.pem"),
                                                                     os.path.join(args.tls_dir, "server.key")))
        except (OSError, subprocess.SubprocessError):
            pass  # no TLS server: the https case says so
    with open(args.port_file + ".part", "w") as f:
        for name, port in ports.items():
            f.write("%s=%d\n" % (name, port))
    os.rename(args.port_file + ".part", args.port_file)
    time.sleep(args.lifetime)


if __name__ == "__main__":
    main()
