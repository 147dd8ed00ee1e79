#!/usr/bin/python3
"""The Pier8 simulator seen from a client: HTTPS validated with its test CA,
keep-alive, the answers of each mode, and the record of every request."""

import base64
import http.client
import json
import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request
import xml.etree.ElementTree as ET

SIMULADOR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "tools", "pier8-sim", "pier8_sim.py")
SOAP = "http://schemas.xmlsoap.org/soap/envelope/"
PEDIDO = "/api/v2/ws/processaPedido.php?wsdl"
XML = "/api/v2/ws/processaXml.php?wsdl"


def envelope_pedido(numero, nome="Cliente Teste"):
    documento = json.dumps({"pedido": numero, "cliente_final_nome": nome, "itens": [
        {"codigo": "1001", "quantidade": 2, "departamento": "GERAL", "pesounitario": 0.18}]},
        ensure_ascii=False, separators=(",", ":"))
    documento = documento.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return ('<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="%s"><SOAP-ENV:Body>'
            "<apikey>chave</apikey><token>ficha</token><xml>%s</xml></SOAP-ENV:Body></SOAP-ENV:Envelope>"
            % (SOAP, documento)).encode("utf-8")


def envelope_xml(numero, nota='<?xml version="1.0" encoding="UTF-8"?><nfeProc><xNome>Confecções</xNome></nfeProc>'):
    return ('<?xml version="1.0" encoding="utf-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="%s"><SOAP-ENV:Body>'
            "<apikey>chave</apikey><token>ficha</token><pedido>%s</pedido><xml>%s</xml>"
            "</SOAP-ENV:Body></SOAP-ENV:Envelope>"
            % (SOAP, numero, base64.b64encode(nota.encode("utf-8")).decode())).encode("utf-8")


def parametros(resposta):
    m = re.search(r"<parameters>(.*)</parameters>", resposta, re.S)
    return json.loads(m.group(1)) if m else None


class Simulador:
    def __init__(self, *opcoes):
        self.pasta = tempfile.mkdtemp(prefix="teste-pier8-")
        self.controle = os.path.join(self.pasta, "controle.json")
        self.registro = os.path.join(self.pasta, "registro")
        self.ca = os.path.join(self.pasta, "certificados", "ca.pem")
        arquivo_porta = os.path.join(self.pasta, "porta")
        self.processo = subprocess.Popen(
            [sys.executable, SIMULADOR, "--arquivo-porta", arquivo_porta, "--registro", self.registro,
             "--certificados", os.path.dirname(self.ca), "--controle", self.controle, *opcoes],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        primeira = self.processo.stdout.readline()  # printed once it listens
        if not primeira.startswith("URL="):
            self.fecha()
            raise RuntimeError("o simulador não iniciou: %r" % primeira)
        with open(arquivo_porta) as f:
            self.porta = int(f.read())
        self.url = "https://127.0.0.1:%d" % self.porta
        self.contexto = ssl.create_default_context(cafile=self.ca)

    def regras(self, regras):
        with open(self.controle, "w", encoding="utf-8") as f:
            json.dump(regras, f)

    def posta(self, caminho, corpo, timeout=30):
        requisicao = urllib.request.Request(self.url + caminho, data=corpo, method="POST", headers={
            "Content-Type": "text/xml; charset=utf-8", "SOAPAction": '"%s%s"' % (self.url, caminho.split(".php")[0])})
        try:
            with urllib.request.urlopen(requisicao, context=self.contexto, timeout=timeout) as r:
                return r.status, r.read().decode("utf-8")
        except urllib.error.HTTPError as e:
            return e.code, e.read().decode("utf-8")

    def registradas(self):
        with open(os.path.join(self.registro, "requisicoes.jsonl"), encoding="utf-8") as f:
            return [json.loads(linha) for linha in f]

    def fecha(self):
        self.processo.terminate()
        self.processo.wait(timeout=30)
        self.processo.stdout.close()
        shutil.rmtree(self.pasta, ignore_errors=True)


class TestePier8Sim(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sim = Simulador("--recusar", "900", "--erro-500", "901")

    @classmethod
    def tearDownClass(cls):
        cls.sim.fecha()

    def setUp(self):
        self.sim.regras({})

    def test_aceita_pedido_e_xml_e_registra_o_corpo_byte_a_byte(self):
        corpo = envelope_pedido("100003", 'Loja "O Barateiro" & Souza Confecções')
        status, resposta = self.sim.posta(PEDIDO, corpo)
        self.assertEqual(status, 200)
        self.assertEqual(parametros(resposta), {"status": "pedido inserido", "pedido": "100003"})
        status, resposta = self.sim.posta(XML, envelope_xml("100003"))
        self.assertEqual(parametros(resposta), {"status": "concluido", "pedido": "100003"})

        pedido, nota = self.sim.registradas()[-2:]
        self.assertEqual((pedido["operacao"], pedido["pedido"], pedido["modo"]), ("processaPedido", "100003", "aceitar"))
        self.assertEqual(pedido["soapaction"], '"%s/api/v2/ws/processaPedido"' % self.sim.url)
        self.assertEqual(pedido["content_type"], "text/xml; charset=utf-8")
        self.assertEqual(nota["operacao"], "processaXml")
        arquivo = os.path.join(self.sim.registro, pedido["arquivo"])
        with open(arquivo[:-len(".http")] + ".body", "rb") as f:
            self.assertEqual(f.read(), corpo)
        with open(arquivo, "rb") as f:
            bruto = f.read()
        self.assertTrue(bruto.startswith(b"POST " + PEDIDO.encode() + b" HTTP/1.1\r\n"))
        self.assertIn(b"soapaction: ", bruto.lower())
        self.assertTrue(bruto.endswith(b"\r\n\r\n" + corpo))

    def test_cada_modo_por_pedido(self):
        self.sim.regras({"500": "recusar", "501": "sem-parameters", "502": "array", "503": "xml-invalido",
                         "504": "erro-500", "505": {"processaXml": "recusar"},
                         "506": {"modo": "aceitar", "status": "Pedido Inserido"}})
        casos = [
            (PEDIDO, envelope_pedido("500"), 200, {"status": "pedido recusado", "pedido": "500"}),
            (XML, envelope_xml("500"), 200, {"status": "xml recusado", "pedido": "500"}),
            (PEDIDO, envelope_pedido("505"), 200, {"status": "pedido inserido", "pedido": "505"}),
            (XML, envelope_xml("505"), 200, {"status": "xml recusado", "pedido": "505"}),
            (PEDIDO, envelope_pedido("506"), 200, {"status": "Pedido Inserido", "pedido": "506"}),
            (PEDIDO, envelope_pedido("900"), 200, {"status": "pedido recusado", "pedido": "900"}),  # command line
            (XML, envelope_xml("507", "<nfeProc>sem fim"), 200, {"status": "xml invalido", "pedido": "507"}),
        ]
        for caminho, corpo, codigo, esperado in casos:
            status, resposta = self.sim.posta(caminho, corpo)
            self.assertEqual((status, parametros(resposta)["pedido"], parametros(resposta)["status"]),
                             (codigo, esperado["pedido"], esperado["status"]))

        status, resposta = self.sim.posta(PEDIDO, envelope_pedido("501"))
        self.assertEqual(status, 200)
        self.assertNotIn("<parameters", resposta)
        status, resposta = self.sim.posta(PEDIDO, envelope_pedido("502"))
        self.assertIsInstance(parametros(resposta), list)
        status, resposta = self.sim.posta(PEDIDO, envelope_pedido("503"))
        self.assertEqual(status, 200)
        with self.assertRaises(ET.ParseError):
            ET.fromstring(resposta)
        for numero in ("504", "901"):
            status, resposta = self.sim.posta(PEDIDO, envelope_pedido(numero))
            self.assertEqual(status, 500)
            self.assertIn("<SOAP-ENV:Fault>", resposta)

    def test_um_envelope_ou_caminho_invalido_e_uma_falha_soap(self):
        status, resposta = self.sim.posta(PEDIDO, "<SOAP-ENV:Envelope>Confecções".encode("cp1252"))
        self.assertEqual(status, 500)
        self.assertIn("faultstring", resposta)
        status, _ = self.sim.posta("/api/v2/ws/outro.php", envelope_pedido("1"))
        self.assertEqual(status, 404)
        self.sim.regras({})
        with open(self.sim.controle, "w") as f:
            f.write("{ isto não é json")
        status, resposta = self.sim.posta(PEDIDO, envelope_pedido("1"))
        self.assertEqual(status, 500)
        self.assertIn("controle", resposta)

    def test_uma_conexao_serve_muitas_requisicoes(self):
        conexao = http.client.HTTPSConnection("127.0.0.1", self.sim.porta, context=self.sim.contexto, timeout=30)
        try:
            for numero in ("700", "701", "702", "703", "704"):
                conexao.request("POST", PEDIDO, body=envelope_pedido(numero),
                                headers={"Content-Type": "text/xml; charset=utf-8"})
                resposta = conexao.getresponse()
                self.assertEqual(parametros(resposta.read().decode())["pedido"], numero)
                self.assertFalse(resposta.will_close)
            # a chunked body on the same connection
            corpo = envelope_pedido("705")
            conexao.request("POST", PEDIDO, body=iter([corpo[:100], corpo[100:]]), encode_chunked=True,
                            headers={"Content-Type": "text/xml; charset=utf-8", "Transfer-Encoding": "chunked"})
            self.assertEqual(parametros(conexao.getresponse().read().decode())["pedido"], "705")
        finally:
            conexao.close()
        ultimas = self.sim.registradas()[-6:]
        self.assertEqual([r["pedido"] for r in ultimas], ["700", "701", "702", "703", "704", "705"])
        self.assertEqual(len({r["conexao"] for r in ultimas}), 1)

    def test_certificado_validado_pela_ca_de_teste(self):
        outro = ssl.create_default_context()  # the system's CAs do not vouch for it
        with self.assertRaises(urllib.error.URLError) as erro:
            urllib.request.urlopen(urllib.request.Request(self.sim.url + PEDIDO, data=envelope_pedido("1")),
                                   context=outro, timeout=30)
        self.assertIsInstance(erro.exception.reason, ssl.SSLCertVerificationError)
        self.assertEqual(self.sim.posta(PEDIDO, envelope_pedido("800"))[0], 200)  # still serving

    def test_modo_lento_segura_a_resposta(self):
        self.sim.regras({"600": {"modo": "lento", "atraso": 3}})
        with self.assertRaises((socket.timeout, urllib.error.URLError)):
            self.sim.posta(PEDIDO, envelope_pedido("600"), timeout=0.5)
        self.assertEqual(self.sim.posta(PEDIDO, envelope_pedido("601"), timeout=30)[0], 200)


class TesteChaves(unittest.TestCase):
    def test_chave_exigida_e_ca_reaproveitada(self):
        sim = Simulador("--apikey", "chave", "--token", "outra")
        try:
            self.assertEqual(parametros(sim.posta(PEDIDO, envelope_pedido("1"))[1])["status"], "chave de acesso invalida")
            with open(sim.ca, "rb") as f:
                ca = f.read()
            # A second start on the folder keeps the CA; the port it asks for is taken, so it stops.
            segundo = subprocess.run([sys.executable, SIMULADOR, "--certificados", os.path.dirname(sim.ca),
                                      "--porta", str(sim.porta)], capture_output=True, text=True, timeout=60)
            self.assertNotEqual(segundo.returncode, 0)
            self.assertIn("não foi possível escutar", segundo.stderr)
            with open(sim.ca, "rb") as f:
                self.assertEqual(f.read(), ca)
        finally:
            sim.fecha()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
