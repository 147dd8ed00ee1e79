"""SOAP envelopes of the Pier8 simulator: reading a request, writing answers."""

import base64
import binascii
import json
import xml.etree.ElementTree as ET

SOAP_ENV = "http://schemas.xmlsoap.org/soap/envelope/"


def envelope(operacao, conteudo):
    return ('<?xml version="1.0" encoding="UTF-8"?>'
            '<SOAP-ENV:Envelope xmlns:SOAP-ENV="%s" xmlns:ns1="urn:%s">'
            "<SOAP-ENV:Body><ns1:%sResponse>%s</ns1:%sResponse></SOAP-ENV:Body>"
            "</SOAP-ENV:Envelope>" % (SOAP_ENV, operacao, operacao, conteudo, operacao))


def escapa(texto):
    return texto.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def parameters(operacao, valor):
    return envelope(operacao, "<parameters>%s</parameters>" % escapa(json.dumps(valor, separators=(",", ":"))))


def falha_soap(codigo, texto):
    return ('<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="%s">'
            "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>%s</faultcode><faultstring>%s</faultstring>"
            "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>" % (SOAP_ENV, codigo, escapa(texto)))


def le_envelope(corpo):
    """(apikey, token, pedido, xml text) of a request envelope; ValueError when
    it is not the envelope the service expects."""
    try:
        raiz = ET.fromstring(corpo)
    except ET.ParseError as e:
        raise ValueError("envelope SOAP mal formado: %s" % e)
    if raiz.tag != "{%s}Envelope" % SOAP_ENV:
        raise ValueError("o documento não é um envelope SOAP 1.1")
    corpo_soap = raiz.find("{%s}Body" % SOAP_ENV)
    if corpo_soap is None:
        raise ValueError("envelope sem SOAP-ENV:Body")
    valor = lambda nome: (corpo_soap.findtext(nome) or "")
    if corpo_soap.find("xml") is None:
        raise ValueError("envelope sem o elemento xml")
    return valor("apikey"), valor("token"), valor("pedido"), valor("xml")


def resposta_normal(operacao, pedido, conteudo, status):
    """Status of a well-formed request that the rules let through."""
    if operacao == "processaPedido":
        try:
            documento = json.loads(conteudo)
        except ValueError as e:
            return {"status": "json invalido", "mensagem": str(e)}
        if not isinstance(documento, dict) or not documento.get("pedido"):
            return {"status": "json invalido", "mensagem": "pedido ausente"}
        if not isinstance(documento.get("itens"), list):
            return {"status": "json invalido", "mensagem": "itens ausentes"}
        return {"status": status or "pedido inserido", "pedido": pedido}
    try:
        nota = base64.b64decode(conteudo, validate=True)
        ET.fromstring(nota)
    except (binascii.Error, ValueError, ET.ParseError) as e:
        return {"status": "xml invalido", "pedido": pedido, "mensagem": str(e)}
    return {"status": status or "concluido", "pedido": pedido}
