"""Test certificate authority and server certificate of the Pier8 simulator,
made with the openssl command."""

import os
import subprocess


def openssl(*args, pasta):
    subprocess.run(["openssl", *args], cwd=pasta, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def prepara_certificados(pasta):
    """Test CA (kept when already in the folder) and a fresh server certificate
    for 127.0.0.1 and localhost. Returns (ca, certificate, key) paths."""
    os.makedirs(pasta, exist_ok=True)
    ca, ca_chave = os.path.join(pasta, "ca.pem"), os.path.join(pasta, "ca.key")
    curva = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    if not (os.path.exists(ca) and os.path.exists(ca_chave)):
        openssl("req", "-x509", *curva, "-keyout", "ca.key", "-out", "ca.pem", "-days", "3650",
                "-subj", "/O=Zandor EDI/CN=Pier8 Simulador CA de Teste",
                "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign", pasta=pasta)
        os.chmod(ca_chave, 0o600)
    with open(os.path.join(pasta, "servidor.ext"), "w") as ext:
        ext.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n")
    openssl("req", *curva, "-keyout", "servidor.key", "-out", "servidor.csr",
            "-subj", "/O=Zandor EDI/CN=127.0.0.1", pasta=pasta)
    openssl("x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "servidor.pem", "-days", "365", "-extfile", "servidor.ext",
            pasta=pasta)
    os.chmod(os.path.join(pasta, "servidor.key"), 0o600)
    return ca, os.path.join(pasta, "servidor.pem"), os.path.join(pasta, "servidor.key")
