#!/usr/bin/python3
"""Local simulator of the Pier8 fulfilment service (SOAP over HTTPS).

Answers the two operations the EDI bridge posts to, processaPedido (the order
JSON inside <xml>) and processaXml (the Base64 invoice XML inside <xml>), with a
SOAP response whose <parameters> element carries the JSON status. Made for the
tests and the demo: a test CA is made at start (openssl CLI), every request is
recorded, and each order number can be told to misbehave. See README.md.
"""

import argparse
import itertools
import json
import os
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.dont_write_bytecode = True  # run from the source tree: leave no compiled files there
from certificados import prepara_certificados
from soap import envelope, escapa, falha_soap, le_envelope, parameters, resposta_normal

OPERACOES = {
    "/api/v2/ws/processaPedido.php": "processaPedido",
    "/api/v2/ws/processaXml.php": "processaXml",
}
MODOS = ("aceitar", "recusar", "sem-parameters", "array", "xml-invalido", "erro-500", "lento", "derrubar",
         "sem-fim", "gotejar", "redirecionar")


# ----------------------------------------------------------------- control

class Controle:
    """What to do per order number: command-line rules, overridden by the JSON
    control file, which is read again on every request so a test can change it
    while the simulator runs.

    A rule is a mode name or an object {"modo": ..., "atraso": seconds,
    "status": text, "processaPedido": rule, "processaXml": rule}; the key "*"
    applies to every order without a rule of its own."""

    def __init__(self, regras, arquivo, atraso_lento):
        self.regras = regras
        self.arquivo = arquivo
        self.atraso_lento = atraso_lento

    def regra(self, pedido, operacao):
        regras = dict(self.regras)
        if self.arquivo and os.path.exists(self.arquivo):
            with open(self.arquivo, encoding="utf-8") as f:
                regras.update(json.load(f))
        regra = regras.get(pedido, regras.get("*", "aceitar"))
        if isinstance(regra, str):
            regra = {"modo": regra}
        if operacao in regra:
            interna = regra[operacao]
            regra = {**regra, **(interna if isinstance(interna, dict) else {"modo": interna})}
        modo = regra.get("modo", "aceitar")
        if modo not in MODOS:
            raise ValueError("modo desconhecido: %s" % modo)
        atraso = float(regra.get("atraso", self.atraso_lento if modo == "lento" else 0))
        return modo, atraso, regra.get("status")


# ------------------------------------------------------------------ server

class Simulador(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, endereco, contexto, controle, registro, apikey, token):
        # apikey, token: required values, or None to accept any
        super().__init__(endereco, Atendente)
        self.contexto = contexto
        self.controle = controle
        self.registro = registro
        self.apikey, self.token = apikey, token
        self.sequencia = itertools.count(1)
        self.conexoes = itertools.count(1)
        self.trava = threading.Lock()
        self.atraso = 0.0  # seconds before every answer (--atraso)

    def get_request(self):
        # The TLS handshake happens in the connection's own thread (setup), so
        # a stalled client cannot hold up the others.
        sock, endereco = self.socket.accept()
        return self.contexto.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), endereco

    def handle_error(self, requisicao, endereco):
        # A client that drops the connection or rejects the certificate is
        # part of the tests: one line, no traceback.
        sys.stderr.write("pier8-sim: conexão de %s encerrada: %s\n" % (endereco[0], sys.exc_info()[1]))

    def grava(self, requisicao, cabecalho, corpo, info):
        with self.trava:
            seq = next(self.sequencia)
        nome = "%06d-%s-%s" % (seq, info["operacao"] or "desconhecida", info["pedido"] or "sem-pedido")
        nome = "".join(c if c.isalnum() or c in "-_." else "_" for c in nome)
        with open(os.path.join(self.registro, nome + ".http"), "wb") as f:
            f.write(requisicao.encode("latin-1") + b"\r\n" + cabecalho + b"\r\n" + corpo)
        with open(os.path.join(self.registro, nome + ".body"), "wb") as f:
            f.write(corpo)
        info = dict(info, seq=seq, arquivo=nome + ".http")
        with self.trava, open(os.path.join(self.registro, "requisicoes.jsonl"), "a", encoding="utf-8") as f:
            f.write(json.dumps(info, ensure_ascii=False) + "\n")


class Atendente(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # keep-alive: one connection serves many requests
    # Headers and body go out in separate writes: without this, Nagle and the
    # client's delayed ACK hold every answer back by some 40 ms.
    disable_nagle_algorithm = True
    server_version = "Pier8Simulador/1.0"

    def setup(self):
        self.request.do_handshake()
        super().setup()
        self.conexao = next(self.server.conexoes)

    def log_message(self, formato, *args):
        sys.stderr.write("pier8-sim: %s\n" % (formato % args))

    def send_response(self, codigo, mensagem=None):
        # --atraso: every answer leaves that long after it is due, as over a slower link.
        if self.server.atraso > 0:
            time.sleep(self.server.atraso)
        super().send_response(codigo, mensagem)

    def responde(self, codigo, corpo, tipo="text/xml; charset=utf-8"):
        # The request is on record before its answer leaves, so a client that
        # has its answer can read the record.
        self.grava_pedido()
        dados = corpo.encode("utf-8")
        self.send_response(codigo)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def derruba(self):
        """The request was read; the connection drops without an answer."""
        self.grava_pedido()
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def corpo_sem_fim(self, cabecalhos, pedaco, pausa):
        """Status 200 and the headers given, then the piece again and again until the client gives up."""
        self.grava_pedido()
        self.close_connection = True
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        for nome, valor in cabecalhos:
            self.send_header(nome, valor)
        self.end_headers()
        try:
            while True:
                self.wfile.write(pedaco)
                self.wfile.flush()
                time.sleep(pausa)
        except OSError:
            pass

    def do_GET(self):
        self.responde(405, falha_soap("SOAP-ENV:Client", "use POST"))

    def le_corpo(self):
        if "chunked" in (self.headers.get("Transfer-Encoding") or "").lower():
            partes = []
            while True:
                tamanho = int(self.rfile.readline().split(b";", 1)[0].strip() or b"0", 16)
                if tamanho == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass  # trailer
                    return b"".join(partes)
                partes.append(self.rfile.read(tamanho))
                self.rfile.readline()
        return self.rfile.read(int(self.headers.get("Content-Length") or 0))

    def do_POST(self):
        corpo = self.le_corpo()
        caminho = self.path.split("?", 1)[0]
        operacao = OPERACOES.get(caminho)
        info = {"conexao": self.conexao, "operacao": operacao, "caminho": self.path,
                "soapaction": self.headers.get("SOAPAction"), "content_type": self.headers.get("Content-Type"),
                "pedido": None, "modo": None}
        self.pendente = (corpo, info)
        try:
            self.atende(operacao, corpo, info)
        finally:
            self.grava_pedido()

    def grava_pedido(self):
        if not getattr(self, "pendente", None):
            return
        corpo, info = self.pendente
        self.pendente = None
        cabecalho = "".join("%s: %s\r\n" % (k, v) for k, v in self.headers.items())
        self.server.grava(self.requestline, cabecalho.encode("latin-1", "replace"), corpo, info)

    def atende(self, operacao, corpo, info):
        if operacao is None:
            info["modo"] = "caminho-desconhecido"
            return self.responde(404, falha_soap("SOAP-ENV:Client", "operação desconhecida: " + self.path))
        try:
            apikey, token, pedido, conteudo = le_envelope(corpo)
            if operacao == "processaPedido":
                try:
                    pedido = str(json.loads(conteudo).get("pedido", ""))
                except (ValueError, AttributeError):
                    pedido = ""
        except ValueError as e:
            info["modo"] = "envelope-invalido"
            return self.responde(500, falha_soap("SOAP-ENV:Client", str(e)))
        info["pedido"] = pedido
        try:
            modo, atraso, status = self.server.controle.regra(pedido, operacao)
        except (OSError, ValueError) as e:
            info["modo"] = "controle-invalido"
            return self.responde(500, falha_soap("SOAP-ENV:Server", "arquivo de controle inválido: %s" % e))
        info["modo"] = modo
        if atraso > 0:
            time.sleep(atraso)
        if (self.server.apikey is not None and apikey != self.server.apikey) or (
                self.server.token is not None and token != self.server.token):
            info["modo"] = "chave-invalida"
            return self.responde(200, parameters(operacao, {"status": "chave de acesso invalida"}))
        if modo == "recusar":
            recusa = "pedido recusado" if operacao == "processaPedido" else "xml recusado"
            return self.responde(200, parameters(operacao, {"status": status or recusa, "pedido": pedido}))
        if modo == "sem-parameters":
            return self.responde(200, envelope(operacao, "<return>servico indisponivel</return>"))
        if modo == "array":
            return self.responde(200, envelope(operacao, "<parameters>%s</parameters>" % escapa(
                json.dumps([{"status": "pedido inserido", "pedido": pedido}], separators=(",", ":")))))
        if modo == "xml-invalido":
            return self.responde(200, '<?xml version="1.0"?><SOAP-ENV:Envelope><SOAP-ENV:Body>'
                                      '<parameters>{"status":"pedido inserido"}</SOAP-ENV:Envelope>')
        if modo == "erro-500":
            return self.responde(500, falha_soap("SOAP-ENV:Server", "erro interno do simulador"))
        if modo == "redirecionar":
            self.grava_pedido()
            dados = parameters(operacao, resposta_normal(operacao, pedido, conteudo, status)).encode("utf-8")
            self.send_response(302)
            self.send_header("Location", self.path)
            self.send_header("Content-Type", "text/xml; charset=utf-8")
            self.send_header("Content-Length", str(len(dados)))
            self.end_headers()
            return self.wfile.write(dados)
        if modo == "derrubar":
            return self.derruba()
        if modo == "sem-fim":  # no length: the body ends only when the connection does
            return self.corpo_sem_fim([("Connection", "close")], b"<parameters>" + b"x" * 65536, 0)
        if modo == "gotejar":  # a long body promised, one byte every half second
            return self.corpo_sem_fim([("Content-Length", "1000000")], b"x", 0.5)
        return self.responde(200, parameters(operacao, resposta_normal(operacao, pedido, conteudo, status)))


# -------------------------------------------------------------------- main

def argumentos(argv):
    p = argparse.ArgumentParser(description="Simulador local do serviço Pier8 (SOAP sobre HTTPS).")
    p.add_argument("--porta", type=int, default=0, help="porta em 127.0.0.1 (0: uma livre, ao acaso)")
    p.add_argument("--arquivo-porta", help="grava a porta neste arquivo quando já aceita conexões")
    p.add_argument("--certificados", help="pasta da CA de teste (reaproveitada se já existir) e do certificado")
    p.add_argument("--registro", help="pasta onde cada requisição é gravada")
    p.add_argument("--controle", help="arquivo JSON com as regras por número de pedido")
    for modo in MODOS[1:]:
        p.add_argument("--" + modo, action="append", default=[], metavar="PEDIDO",
                       help="pedido que recebe o modo %s (repetível; * = todos)" % modo)
    p.add_argument("--atraso-lento", type=float, default=5.0, help="segundos de espera do modo lento")
    p.add_argument("--apikey", help="exige esta chave (sem a opção, qualquer uma serve)")
    p.add_argument("--token", help="exige este token (junto com --apikey)")
    p.add_argument("--atraso", type=float, default=0, help="milissegundos antes de cada resposta (um enlace lento)")
    return p.parse_args(argv)


def main(argv=None):
    args = argumentos(argv)
    temporaria = tempfile.mkdtemp(prefix="pier8-sim-")
    certificados = os.path.abspath(args.certificados or os.path.join(temporaria, "certificados"))
    registro = os.path.abspath(args.registro or os.path.join(temporaria, "registro"))
    os.makedirs(registro, exist_ok=True)
    try:
        ca, certificado, chave = prepara_certificados(certificados)
    except (OSError, subprocess.CalledProcessError) as e:
        detalhe = getattr(e, "stderr", b"") or b""
        sys.exit("pier8-sim: não foi possível criar os certificados: %s %s" % (e, detalhe.decode(errors="replace")))
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(certificado, chave)

    regras = {}
    for modo in MODOS[1:]:
        for pedido in getattr(args, modo.replace("-", "_")):
            regras[pedido] = modo
    controle = Controle(regras, os.path.abspath(args.controle) if args.controle else None, args.atraso_lento)
    try:
        servidor = Simulador(("127.0.0.1", args.porta), contexto, controle, registro, args.apikey, args.token)
    except OSError as e:
        sys.exit("pier8-sim: não foi possível escutar em 127.0.0.1:%d: %s" % (args.porta, e))
    servidor.atraso = args.atraso / 1000.0
    porta = servidor.server_address[1]

    if args.arquivo_porta:  # written whole, then renamed: a reader never sees half a number
        provisorio = args.arquivo_porta + ".tmp"
        with open(provisorio, "w") as f:
            f.write("%d\n" % porta)
        os.replace(provisorio, args.arquivo_porta)
    print("URL=https://127.0.0.1:%d" % porta)
    print("CertificadoCA=%s" % ca)
    print("Registro=%s" % registro, flush=True)

    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=servidor.shutdown).start())
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        servidor.server_close()


if __name__ == "__main__":
    main()
