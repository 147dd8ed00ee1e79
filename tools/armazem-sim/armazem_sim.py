#!/usr/bin/python3
"""Plays the warehouse operator for the demo and the tests: a plain FTP server
on 127.0.0.1 with the operator's folder tree, which answers every uploaded
order, cancellation, outbound invoice and purchase invoice with the return
files the bridge reads (operador.py), as the control file says per document.
An upload is answered once it has its final name: a file that arrives under
a temporary name (".NOME.parcial") when it is renamed to a name without the
leading dot, a file stored under its final name as soon as it is complete.

The password is read from the environment (ARMAZEM_SIM_SENHA), never from the
command line, so it does not show in a process list. Faults for the tests:
  --falha-envio NOME   uploads of NOME (fnmatch pattern) are refused with 550
  --recusa-login       every login is refused
  --sem-lidos          the confirmation folders have no "Lidos" sub-folder
  --trava              downloads and uploads stall without sending a byte
  --corta              every download is broken off with 426
  --trunca-envio NOME  uploads of NOME (fnmatch pattern) keep only their
                       first half, as a server that lost the end of a file
  --trava-envio NOME   the first upload of NOME keeps --trava-bytes bytes
                       (default 100) and then stalls: the server stops
                       reading it but serves every other connection
  --sem-renomear       RNFR is refused (502)
  (the patterns of uploads match the final name: ".N.parcial" matches as N)
  --sem-size           SIZE is refused (502): sizes only from the listing
  --sem-mlsd           MLSD is refused (500): listings only by LIST
  --linha-estranha TXT every listing (LIST and MLSD) starts with this raw row
  --trava-conexao      connections are accepted but never greeted
  --trava-listagem     listings (LIST, MLSD, NLST) are never answered
  --trava-baixa NOME   downloads of NOME (fnmatch pattern) send the first half
                       of the file, then nothing, and never end
  --recusa-baixa NOME  downloads of NOME (fnmatch pattern) are refused with 550
  --registra-comandos  every command received goes to operador.log ("comando ...")
  --tls explicito      FTPS: AUTH TLS required on the control and data
                       connections; the test CA and the server certificate
                       for 127.0.0.1 are made in --certificados (ca.pem)
A link slower than loopback:
  --atraso MS          every reply on the control connection leaves MS
                       milliseconds after it is due, in order, and every data
                       connection is taken up MS milliseconds after it opens:
                       what a round trip of MS costs a client on a real link
                       (commands the client sends without waiting share one wait)
Prints "PORTA <n>" once listening.
"""
import argparse
import collections
import fnmatch
import os
import sys
import time

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, PassiveDTP, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

from operador import Operador

ENVIO = ["envio/mercadorias", "envio/notasfiscaiscompra", "envio/pedidos",
         "envio/pedidoscancelados", "envio/notas"]
CONFIRMACAO = ["confirmacao", "separacao", "cancelamento", "confirmacaonf",
               "expedicao", "armazenagem"]
COM_LIDOS = ["confirmacao", "separacao", "armazenagem"]


PARCIAL = ".parcial"


def temporario(nome):
    """An upload's temporary name (".NOME.parcial"): the operator never takes it."""
    return nome.startswith(".")


def nome_final(nome):
    """The name an upload will have: ".N.parcial" is N, any other name itself."""
    if nome.startswith(".") and nome.endswith(PARCIAL) and len(nome) > 1 + len(PARCIAL):
        return nome[1:-len(PARCIAL)]
    return nome


def confere(padrao, caminho):
    return bool(padrao) and fnmatch.fnmatch(nome_final(os.path.basename(caminho)), padrao)


def dados_que_travam(base, padrao, limite):
    """Data connections of which the first upload matching `padrao` keeps
    `limite` bytes on disk and then stalls: the server stops reading that
    connection (the client sees no end of transfer) and serves the others."""
    travados = set()

    class Dados(base):
        _trava = None

        def handle_read(self):
            if self._trava is None:
                nome = nome_final(os.path.basename(getattr(self.file_obj, "name", "") or ""))
                self._trava = bool(self.receive) and confere(padrao, nome) and nome not in travados
                if self._trava:
                    travados.add(nome)
            if not self._trava:
                return super().handle_read()
            falta = limite - self.file_obj.tell()
            pedaco = self.recv(falta) if falta > 0 else b""
            if pedaco:
                self.file_obj.write(pedaco)
                self.file_obj.flush()
            if self.file_obj.tell() >= limite:
                self.del_channel()

        handle_read_event = handle_read

    return Dados


def cria_pastas(raiz, sem_lidos):
    for pasta in ENVIO + CONFIRMACAO:
        os.makedirs(os.path.join(raiz, pasta), exist_ok=True)
    if not sem_lidos:
        for pasta in COM_LIDOS:
            os.makedirs(os.path.join(raiz, pasta, "Lidos"), exist_ok=True)


class Autorizador(DummyAuthorizer):
    recusa = False

    def validate_authentication(self, username, password, handler):
        if self.recusa:
            raise AuthenticationFailed("Login recusado pelo operador.")
        super().validate_authentication(username, password, handler)


def contexto_tls(pasta):
    """TLS with the test CA's server certificate (tools/pier8-sim makes them).
    The session id context lets a client resume the control connection's session
    on the data connections, as libcurl does."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pier8-sim"))
    from certificados import prepara_certificados
    from OpenSSL import SSL
    _, certificado, chave = prepara_certificados(os.path.abspath(pasta))
    contexto = SSL.Context(SSL.TLS_SERVER_METHOD)
    contexto.use_certificate_chain_file(certificado)
    contexto.use_privatekey_file(chave)
    contexto.set_session_id(b"armazem-sim")
    return contexto


class DadosTls(TLS_DTPHandler):
    """A TLS data connection that lets the client finish its handshake before
    the transfer command, as libcurl does (pyftpdlib closes a data connection
    that turns readable before it was told what to transfer)."""

    def readable(self):
        if self._ssl_accepting:
            return True
        if not self.receive and not self._initialized:
            return False
        return super().readable()


def pastas_com_linha(linha):
    """The server's file system whose every listing starts with a raw row."""
    bruta = (linha + "\r\n").encode("utf-8")

    class Pastas(AbstractedFS):
        def format_list(self, *args, **kwargs):
            yield bruta
            yield from super().format_list(*args, **kwargs)

        def format_mlsx(self, *args, **kwargs):
            yield bruta
            yield from super().format_mlsx(*args, **kwargs)

    return Pastas


def passivo_com_atraso(atraso):
    """A passive data connection the server takes up `atraso` seconds after it
    opened: the wait a real link adds to a connection's opening."""

    class Passivo(PassiveDTP):
        def handle_accepted(self, sock, addr):
            self.ioloop.call_later(atraso, super().handle_accepted, sock, addr, _errback=self.handle_error)

    return Passivo


def monta_handler(opcoes, operador):
    atraso = opcoes.atraso / 1000.0

    class Servidor(TLS_FTPHandler if opcoes.tls else FTPHandler):
        # Replies due, oldest first, with the moment each may leave (--atraso);
        # a close asked while some wait goes after the last of them.
        _fila = None
        _fecha = False

        def respond(self, resp, logfun=None):
            argumentos = (resp,) if logfun is None else (resp, logfun)
            if not atraso:
                return super().respond(*argumentos)
            if self._fila is None:
                self._fila = collections.deque()
            self._fila.append((time.monotonic() + atraso, argumentos))
            self.ioloop.call_later(atraso, self.despacha, _errback=self.handle_error)

        def despacha(self):
            agora = time.monotonic()
            while self._fila and self._fila[0][0] <= agora + 0.001:
                argumentos = self._fila.popleft()[1]
                if self.connected:
                    super().respond(*argumentos)
            if not self._fila and self._fecha:
                self._fecha = False
                super().close_when_done()

        def close_when_done(self):
            if self._fila:
                self._fecha = True
                return
            super().close_when_done()

        def handle(self):
            # Every connection is counted, so a test can tell how many a run made.
            operador.registra("conexao de %s" % self.remote_ip)
            if opcoes.trava_conexao:
                self.on_connect()  # TCP accepted, no greeting ever
                return
            return super().handle()

        def pre_process_command(self, line, cmd, arg):
            # Opt-in: every command in operador.log, so a test can count listings.
            if opcoes.registra_comandos and cmd != "PASS":
                operador.registra("comando %s" % line)
            return super().pre_process_command(line, cmd, arg)

        def ftp_LIST(self, path):
            if not opcoes.trava_listagem:
                return super().ftp_LIST(path)

        def ftp_NLST(self, path):
            if not opcoes.trava_listagem:
                return super().ftp_NLST(path)

        def ftp_STOR(self, file, mode="w"):
            if confere(opcoes.falha_envio, file):
                self.respond("550 Arquivo recusado pelo operador.")
                return
            if opcoes.trava:
                time.sleep(3600)
            return super().ftp_STOR(file, mode)

        def ftp_RETR(self, file):
            nome = os.path.basename(file)
            if opcoes.trava:
                time.sleep(3600)
            if opcoes.recusa_baixa and fnmatch.fnmatch(nome, opcoes.recusa_baixa):
                self.respond("550 Arquivo %s indisponivel no operador." % nome)
                return
            if opcoes.trava_baixa and fnmatch.fnmatch(nome, opcoes.trava_baixa):
                return self.baixa_pela_metade(file)
            if opcoes.corta:
                self.respond("426 Transferencia interrompida.")
                return
            return super().ftp_RETR(file)

        def baixa_pela_metade(self, file):
            """Half the file on the data connection, which then stays open and
            silent: the transfer never ends (the server keeps serving others)."""
            with open(file, "rb") as f:
                dados = f.read()
            self._metade = dados[:max(1, len(dados) // 2)]
            if self.data_channel is not None:
                self.envia_metade()

        def envia_metade(self):
            metade, self._metade = self._metade, None
            self.respond("150 Transfer starting.")
            self.data_channel.socket.sendall(metade)

        def _on_dtp_connection(self):
            super()._on_dtp_connection()
            if getattr(self, "_metade", None) is not None:
                self.envia_metade()

        def ftp_SIZE(self, path):
            if opcoes.sem_size:
                self.respond("502 SIZE nao suportado.")
                return
            return super().ftp_SIZE(path)

        def ftp_MLSD(self, path):
            if opcoes.trava_listagem:
                return
            if opcoes.sem_mlsd:
                self.respond("500 Comando MLSD nao reconhecido.")
                return
            return super().ftp_MLSD(path)

        def ftp_RNFR(self, path):
            if opcoes.sem_renomear:
                self.respond("502 RNFR nao suportado.")
                return
            return super().ftp_RNFR(path)

        def ftp_RNTO(self, path):
            renomeado = super().ftp_RNTO(path)
            # The operator takes a file once it has its final name.
            if renomeado and not temporario(os.path.basename(path)):
                self.entrega(path)
            return renomeado

        def on_file_received(self, file):
            if confere(opcoes.trunca_envio, file):
                os.truncate(file, os.path.getsize(file) // 2)
            if not temporario(os.path.basename(file)):
                self.entrega(file)

        def entrega(self, file):
            try:
                operador.recebido(file)
            except Exception as e:  # the server keeps serving whatever one file holds
                operador.registra("erro ao ler %s: %r" % (file, e))

    return Servidor


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--raiz", required=True, help="the server's root folder")
    p.add_argument("--porta", type=int, default=0, help="0 picks a free port")
    p.add_argument("--usuario", default="armazem")
    p.add_argument("--falha-envio", default="")
    p.add_argument("--recusa-login", action="store_true")
    p.add_argument("--sem-lidos", action="store_true")
    p.add_argument("--trava", action="store_true")
    p.add_argument("--corta", action="store_true")
    p.add_argument("--trunca-envio", default="")
    p.add_argument("--trava-envio", default="")
    p.add_argument("--trava-bytes", type=int, default=100)
    p.add_argument("--sem-renomear", action="store_true")
    p.add_argument("--sem-size", action="store_true")
    p.add_argument("--sem-mlsd", action="store_true")
    p.add_argument("--linha-estranha", default="")
    p.add_argument("--trava-conexao", action="store_true")
    p.add_argument("--trava-listagem", action="store_true")
    p.add_argument("--trava-baixa", default="")
    p.add_argument("--recusa-baixa", default="")
    p.add_argument("--registra-comandos", action="store_true", help="each command in operador.log")
    p.add_argument("--controle", default="", help="control file (default: RAIZ/controle.txt)")
    p.add_argument("--tls", choices=["explicito"], help="FTPS with AUTH TLS")
    p.add_argument("--certificados", help="folder of the test CA (kept when there) and the certificate")
    p.add_argument("--atraso", type=float, default=0, help="milliseconds before every reply (a slow link)")
    opcoes = p.parse_args()

    senha = os.environ.get("ARMAZEM_SIM_SENHA", "")
    raiz = os.path.abspath(opcoes.raiz)
    cria_pastas(raiz, opcoes.sem_lidos)
    autorizador = Autorizador()
    autorizador.recusa = opcoes.recusa_login
    autorizador.add_user(opcoes.usuario, senha, raiz, perm="elradfmwMT")
    operador = Operador(raiz, opcoes.controle or os.path.join(raiz, "controle.txt"))
    handler = monta_handler(opcoes, operador)
    handler.authorizer = autorizador
    handler.passive_ports = None
    if opcoes.linha_estranha:
        handler.abstracted_fs = pastas_com_linha(opcoes.linha_estranha)
    if opcoes.tls:
        handler.ssl_context = contexto_tls(opcoes.certificados or os.path.join(raiz, "..", "certificados-ftp"))
        handler.dtp_handler = DadosTls
        handler.tls_control_required = True
        handler.tls_data_required = True
    if opcoes.trava_envio:
        handler.dtp_handler = dados_que_travam(handler.dtp_handler, opcoes.trava_envio, opcoes.trava_bytes)
    if opcoes.atraso:
        handler.passive_dtp = passivo_com_atraso(opcoes.atraso / 1000.0)
    servidor = FTPServer(("127.0.0.1", opcoes.porta), handler)
    print("PORTA %d" % servidor.address[1], flush=True)
    servidor.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
