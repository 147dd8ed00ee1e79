#!/usr/bin/env python3
"""A small HTTPS server for the transport tests: a test authority made at start
(ca.pem) and another one that vouches for nothing here (outra-ca.pem), both
written to --pasta. Prints "PORTA <n>" once it listens on 127.0.0.1.

POST /eco...  -> 200, text/plain; charset=utf-8: the request's Content-Type,
                 SOAPAction and body, one per line, then the client's port.
POST /erro... -> 500 Internal Server Error with a short body.
POST /espelho... -> 200, text/xml: the request's body itself.
"""
import argparse
import http.server
import os
import ssl
import subprocess
import sys


def openssl(*args, pasta):
    subprocess.run(["openssl", *args], cwd=pasta, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def certificados(pasta):
    for nome in ("ca", "outra-ca"):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{nome}.key", "-out", f"{nome}.pem",
                "-days", "2", "-subj", f"/CN=Teste {nome}", pasta=pasta)
    with open(os.path.join(pasta, "ext.cnf"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\n")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "servidor.key", "-out", "servidor.csr", "-subj",
            "/CN=127.0.0.1", pasta=pasta)
    openssl("x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
            "servidor.pem", "-days", "2", "-extfile", "ext.cnf", pasta=pasta)


class Tratador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        corpo = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path.startswith("/erro"):
            resposta, status, tipo = b"falhou", 500, "text/plain"
        elif self.path.startswith("/espelho"):
            resposta, status, tipo = corpo, 200, "text/xml"
        else:
            resposta = b"\n".join([self.headers.get("Content-Type", "").encode(),
                                   self.headers.get("SOAPAction", "").encode(), corpo,
                                   str(self.client_address[1]).encode()])
            status, tipo = 200, "text/plain; charset=utf-8"
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(resposta)))
        self.end_headers()
        self.wfile.write(resposta)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--pasta", required=True)
    a = p.parse_args()
    certificados(a.pasta)
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Tratador)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(os.path.join(a.pasta, "servidor.pem"), os.path.join(a.pasta, "servidor.key"))
    servidor.socket = ctx.wrap_socket(servidor.socket, server_side=True)
    print(f"PORTA {servidor.server_address[1]}", flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
