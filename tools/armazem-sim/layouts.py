"""The operator's fixed-width records: reading the files the bridge uploads
(checked field by field) and writing the return files it reads back.

Positions count characters from 1, as the layouts do; files are Windows-1252
text with CR LF line ends."""
import datetime
import os

CODIFICACAO = "cp1252"


class ForaDoLayout(Exception):
    """A file the operator cannot read at all (wrong record length or type)."""


def campo(linha, posicao, largura):
    return linha[posicao - 1:posicao - 1 + largura].strip()


def esquerda(texto, largura):
    """L(n): left-aligned, blank-filled, cut to its first n characters."""
    return str(texto)[:largura].ljust(largura)


def direita_zeros(texto, largura):
    """R0(n): right-aligned, zero-filled, cut to its last n characters."""
    return str(texto)[-largura:].rjust(largura, "0")


def le_linhas(caminho):
    with open(caminho, "rb") as f:
        texto = f.read().decode(CODIFICACAO, errors="replace")
    return [l for l in texto.replace("\r\n", "\n").split("\n") if l != ""]


def grava_linhas(caminho, linhas):
    temporario = caminho + ".parcial"
    with open(temporario, "wb") as f:
        f.write("".join(l + "\r\n" for l in linhas).encode(CODIFICACAO, errors="replace"))
    os.replace(temporario, caminho)


def confere_registros(linhas, tamanhos, nome):
    """Every line must have a known type (its first character, or None for a
    one-record layout) and that type's length."""
    if not linhas:
        raise ForaDoLayout("%s: arquivo vazio" % nome)
    for i, linha in enumerate(linhas, 1):
        tipo = linha[:1] if None not in tamanhos else None
        if tipo not in tamanhos:
            raise ForaDoLayout("%s linha %d: tipo de registro %r desconhecido" % (nome, i, linha[:1]))
        if len(linha) != tamanhos[tipo]:
            raise ForaDoLayout("%s linha %d: %d caracteres, o layout tem %d"
                               % (nome, i, len(linha), tamanhos[tipo]))


def data_valida(texto, formato="%d%m%Y"):
    """A date (DDMMYYYY) or, with the format "%H%M%S", a time."""
    try:
        datetime.datetime.strptime(texto, formato)
        return True
    except ValueError:
        return False


def numero_com_virgula(texto):
    try:
        float(texto.replace(",", "."))
        return True
    except ValueError:
        return False


# --- files the bridge uploads ----------------------------------------------

def le_pedido(linhas, nome):
    """Order file: one header (type 1, 388) and its items (type 2, 71)."""
    confere_registros(linhas, {"1": 388, "2": 71}, nome)
    if linhas[0][0] != "1" or any(l[0] != "2" for l in linhas[1:]):
        raise ForaDoLayout("%s: o cabeçalho deve ser a primeira e única linha do tipo 1" % nome)
    h = linhas[0]
    cabecalho = {
        "NOTA": campo(h, 2, 9), "SERIE": campo(h, 11, 2), "DT_EMISSAO": campo(h, 13, 8),
        "VALOR": campo(h, 21, 10), "NUMERO": campo(h, 31, 30), "NOME_CLI": campo(h, 61, 50),
        "CNPJ": campo(h, 111, 14), "CEP": campo(h, 125, 8), "COD_EST": campo(h, 133, 2),
        "NOME_CID": campo(h, 135, 40), "BAIRRO": campo(h, 175, 30), "ENDERECO": campo(h, 205, 60),
        "NUM_END": campo(h, 265, 10), "COMPLEMENTO": campo(h, 325, 50), "CNPJ_TRANS": campo(h, 375, 14),
    }
    itens = [{"CODIGO_COR": campo(l, 2, 30), "QTDE": campo(l, 32, 10), "PRECO": campo(l, 42, 10),
              "LOTE": campo(l, 52, 20)} for l in linhas[1:]]
    return cabecalho, itens


def le_cancelamento(linhas, nome):
    confere_registros(linhas, {None: 44}, nome)
    l = linhas[0]
    return {"NUMERO": campo(l, 1, 30), "DATA": campo(l, 31, 8), "HORA": campo(l, 39, 6)}


def le_nota_saida(linhas, nome):
    confere_registros(linhas, {"1": 78}, nome)
    l = linhas[0]
    return {"NUMERO": campo(l, 2, 30), "FATURA": campo(l, 32, 9), "SERIE": campo(l, 41, 2),
            "DT_EMISSAO": campo(l, 43, 8), "VALOR": campo(l, 51, 10), "CNPJ_TRANS": campo(l, 61, 14),
            "VOLUMES": campo(l, 75, 4)}


def le_nota_compra(linhas, nome):
    confere_registros(linhas, {None: 111}, nome)
    return [{"ORDEM_COMPRA": campo(l, 1, 30), "NOTAFISCAL": campo(l, 31, 10), "SERIE": campo(l, 41, 3),
             "EMISSAO": campo(l, 44, 8), "VALOR": campo(l, 52, 10), "CODIGO_COR": campo(l, 62, 30),
             "QTDE": campo(l, 92, 10), "VALOR_UNIT": campo(l, 102, 10)} for l in linhas]


# --- return files the bridge reads -----------------------------------------

def linha_confirmacao(codigo, numero):
    """Processing confirmation, header: code at 2, order number at 3 (30)."""
    return "1" + esquerda(codigo, 1) + esquerda(numero, 30)


def linha_confirmacao_item(codigo, codigo_cor):
    """Processing confirmation, item: code at 2, code-colour at 3 (20)."""
    return "2" + esquerda(codigo, 1) + esquerda(codigo_cor, 20)


def linha_separacao(numero, codigo, agora):
    """Picking: order number at 2 (30), picking code at 72."""
    return "1" + esquerda(numero, 30) + esquerda(agora.strftime("%d%m%Y%H%M%S"), 40) + esquerda(codigo, 1)


def linha_confirmacao_nf(numero, codigo):
    """Invoice confirmation: order number at 2 (30), code at 32."""
    return "1" + esquerda(numero, 30) + esquerda(codigo, 1)


def linha_expedicao(nota, codigo, agora):
    """Shipping: order number at 2 (30), shipping code at 86."""
    meio = esquerda(nota["FATURA"], 9) + esquerda(agora.strftime("%d%m%Y"), 8) + esquerda(nota["CNPJ_TRANS"], 14)
    return "1" + esquerda(nota["NUMERO"], 30) + esquerda(meio, 54) + esquerda(codigo, 1)


def linha_armazenagem(item, lote, agora):
    """Storage: code-colour at 33 (30), quantity at 63 (10), lot at 93 (20)."""
    inicio = esquerda(item["NOTAFISCAL"], 10) + direita_zeros(item["SERIE"], 3) + agora.strftime("%d%m%Y")
    return (esquerda(inicio, 32) + esquerda(item["CODIGO_COR"], 30) + direita_zeros(item["QTDE"], 10)
            + " " * 20 + esquerda(lote, 20))


def linha_cancelamento(codigo, numero, agora):
    """Cancellation answer (no routine of the bridge reads it): code at 2, order at 3 (30)."""
    return "1" + esquerda(codigo, 1) + esquerda(numero, 30) + agora.strftime("%d%m%Y%H%M%S")
