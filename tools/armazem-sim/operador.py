"""The operator's decisions: each uploaded file is read against its layout and
answered with the return files the bridge reads, as the control file says per
document (the default is to accept).

Control file, one rule a line ("#" starts a comment), read at every upload:
    DOCUMENTO ACAO [ARGUMENTOS]
DOCUMENTO is an order number (orders, cancellations and outbound invoices;
an outbound invoice also answers to its invoice number) or a purchase-invoice
number. Actions:
    aceita                 the default
    rejeita CODIGO         orders: processing code of the header; outbound
                           invoices: invoice-confirmation code; cancellations:
                           cancellation code; purchase invoices: nothing stored
    falta [PRODUTO ...]    short stock: items (those named, or all) get code 3,
                           the header code 6
    item PRODUTO CODIGO    that item's processing code (the header gets 6)
    sem-separacao          processed, no picking file yet
    cancela-separacao      picking cancelled (code 2)
    cancela-expedicao      shipping cancelled (code 2)
    lote LOTE              the lot written in the storage file
"""
import datetime
import os
import sys

import layouts as L

PASTAS_ENVIO = {
    "envio/mercadorias": "mercadorias",
    "envio/pedidos": "pedido",
    "envio/pedidoscancelados": "cancelamento",
    "envio/notas": "nota_saida",
    "envio/notasfiscaiscompra": "nota_compra",
}
ACOES = {"aceita", "rejeita", "falta", "item", "sem-separacao", "cancela-separacao", "cancela-expedicao", "lote"}


def nome_seguro(texto):
    return texto and not any(c in texto for c in "/\\") and ".." not in texto and texto.isprintable()


class Operador:
    def __init__(self, raiz, controle):
        self.raiz = raiz
        self.controle = controle

    # --- bookkeeping -----------------------------------------------------

    def registra(self, texto):
        linha = "%s %s" % (datetime.datetime.now().strftime("%Y-%m-%d %H:%M:%S"), texto)
        print(linha, file=sys.stderr, flush=True)
        with open(os.path.join(self.raiz, "operador.log"), "a", encoding="utf-8") as f:
            f.write(linha + "\n")

    def regras(self, *documentos):
        """The control file's rules of these documents: {acao: [args, ...]}."""
        regras = {}
        if not os.path.exists(self.controle):
            return regras
        with open(self.controle, encoding="utf-8") as f:
            for bruta in f:
                partes = bruta.split("#", 1)[0].split()
                if len(partes) < 2 or partes[0] not in documentos:
                    continue
                acao = partes[1].lower()
                if acao not in ACOES:
                    self.registra("controle: ação desconhecida %r para %s" % (acao, partes[0]))
                    continue
                regras.setdefault(acao, []).append(partes[2:])
        return regras

    def caminho(self, pasta, nome):
        return os.path.join(self.raiz, pasta, nome)

    def responde(self, pasta, nome, linhas):
        L.grava_linhas(self.caminho(pasta, nome), linhas)
        self.registra("resposta %s/%s: %s" % (pasta, nome, " | ".join(l.rstrip() for l in linhas)))

    def codigo_em(self, pasta, nome, posicao):
        """The code a return file already written holds at a position, or None."""
        if not os.path.exists(self.caminho(pasta, nome)):
            return None
        linhas = L.le_linhas(self.caminho(pasta, nome))
        return L.campo(linhas[0], posicao, 1) if linhas else None

    def conhece_pedido(self, numero):
        return os.path.exists(self.caminho("envio/pedidos", numero + ".txt"))

    def cancelado(self, numero):
        return self.codigo_em("cancelamento", "cancelamento_%s.txt" % numero, 2) == "0"

    def embarcado(self, numero):
        return self.codigo_em("expedicao", "expedicao_%s.txt" % numero, 86) == "1"

    def catalogo(self):
        """The code-colour texts of the goods file, or None when none was sent."""
        caminho = self.caminho("envio/mercadorias", "mercadorias.txt")
        if not os.path.exists(caminho):
            return None
        return {L.campo(l, 1, 30) for l in L.le_linhas(caminho)}

    # --- uploads ---------------------------------------------------------

    def recebido(self, caminho):
        pasta = os.path.relpath(os.path.dirname(caminho), self.raiz).replace(os.sep, "/")
        tipo = PASTAS_ENVIO.get(pasta)
        if tipo is None:
            return
        nome = os.path.basename(caminho)
        try:
            getattr(self, tipo)(L.le_linhas(caminho), pasta + "/" + nome)
        except L.ForaDoLayout as e:
            self.registra("fora do layout: %s" % e)

    def mercadorias(self, linhas, nome):
        L.confere_registros(linhas, {None: 174}, nome)
        self.registra("%s: %d mercadorias" % (nome, len(linhas)))

    def pedido(self, linhas, nome):
        cabecalho, itens = L.le_pedido(linhas, nome)
        numero = cabecalho["NUMERO"]
        if not nome_seguro(numero):
            raise L.ForaDoLayout("%s: número de pedido %r" % (nome, numero))
        regras = self.regras(numero)
        codigos = self.codigos_itens(itens, regras)
        if "rejeita" in regras:
            codigo = regras["rejeita"][-1][0] if regras["rejeita"][-1] else "6"
        elif any(c != "0" for c in codigos):
            codigo = "6"
        else:
            codigo = codigo_cabecalho(cabecalho)
        self.responde("confirmacao", "confirmacao_%s.txt" % numero,
                      [L.linha_confirmacao(codigo, numero)]
                      + [L.linha_confirmacao_item(c, i["CODIGO_COR"]) for c, i in zip(codigos, itens)])
        if codigo != "0" or "sem-separacao" in regras:
            return
        separacao = "2" if "cancela-separacao" in regras else "1"
        self.responde("separacao", "separacao_%s.txt" % numero,
                      [L.linha_separacao(numero, separacao, datetime.datetime.now())])

    def codigos_itens(self, itens, regras):
        catalogo = self.catalogo()
        faltam = [p for args in regras.get("falta", []) for p in args]
        codigos = []
        for item in itens:
            produto = item["CODIGO_COR"].split("|", 1)[0]
            codigo = "0"
            if catalogo is not None and item["CODIGO_COR"] not in catalogo:
                codigo = "1"
            elif not item["QTDE"].isdigit() or int(item["QTDE"]) == 0:
                codigo = "2"
            if "falta" in regras and (not faltam or produto in faltam):
                codigo = "3"
            for args in regras.get("item", []):
                if len(args) == 2 and args[0] == produto:
                    codigo = args[1]
            codigos.append(codigo)
        return codigos

    def cancelamento(self, linhas, nome):
        pedido = L.le_cancelamento(linhas, nome)
        numero = pedido["NUMERO"]
        if not nome_seguro(numero):
            raise L.ForaDoLayout("%s: número de pedido %r" % (nome, numero))
        regras = self.regras(numero)
        if "rejeita" in regras and regras["rejeita"][-1]:
            codigo = regras["rejeita"][-1][0]
        elif not self.conhece_pedido(numero):
            codigo = "1"
        elif self.cancelado(numero):
            codigo = "2"
        elif self.embarcado(numero):
            codigo = "3"
        elif not L.data_valida(pedido["DATA"]):
            codigo = "4"
        elif not L.data_valida(pedido["HORA"], "%H%M%S"):
            codigo = "5"
        else:
            codigo = "0"
        self.responde("cancelamento", "cancelamento_%s.txt" % numero,
                      [L.linha_cancelamento(codigo, numero, datetime.datetime.now())])

    def nota_saida(self, linhas, nome):
        nota = L.le_nota_saida(linhas, nome)
        numero = nota["NUMERO"]
        if not nome_seguro(numero):
            raise L.ForaDoLayout("%s: número de pedido %r" % (nome, numero))
        regras = self.regras(numero, nota["FATURA"]) if nota["FATURA"] else self.regras(numero)
        if "rejeita" in regras and regras["rejeita"][-1]:
            codigo = regras["rejeita"][-1][0]
        elif not self.conhece_pedido(numero):
            codigo = "1"
        elif self.cancelado(numero):
            codigo = "B"
        elif self.embarcado(numero):
            codigo = "C"
        else:
            codigo = codigo_nota_saida(nota)
        self.responde("confirmacaonf", "confirmacaonf_%s.txt" % numero, [L.linha_confirmacao_nf(numero, codigo)])
        if codigo != "0":
            return
        expedicao = "2" if "cancela-expedicao" in regras else "1"
        self.responde("expedicao", "expedicao_%s.txt" % numero,
                      [L.linha_expedicao(nota, expedicao, datetime.datetime.now())])

    def nota_compra(self, linhas, nome):
        notas = {}
        for item in L.le_nota_compra(linhas, nome):
            notas.setdefault((item["NOTAFISCAL"], item["SERIE"]), []).append(item)
        for (notafiscal, serie), itens in notas.items():
            if not nome_seguro(notafiscal) or not serie.isdigit():
                raise L.ForaDoLayout("%s: nota fiscal %r série %r" % (nome, notafiscal, serie))
            regras = self.regras(notafiscal)
            arquivo = "%s_%s_armazenagem.txt" % (notafiscal, serie.rjust(3, "0"))
            if "rejeita" in regras:
                self.registra("%s: nota fiscal %s recusada (controle)" % (nome, notafiscal))
                continue
            if os.path.exists(self.caminho("armazenagem/Lidos", arquivo)):
                self.registra("%s: nota fiscal %s já armazenada" % (nome, notafiscal))
                continue
            lote = regras["lote"][-1][0] if regras.get("lote") and regras["lote"][-1] else ""
            agora = datetime.datetime.now()
            self.responde("armazenagem", arquivo, [L.linha_armazenagem(i, lote, agora) for i in itens])


def codigo_cabecalho(c):
    """The processing code of an order header read against the layout ("0": ok)."""
    faturado = bool(c["NOTA"])
    regras = [
        (not c["NUMERO"], "5"),
        (faturado and not c["SERIE"], "8"),
        (faturado and not c["DT_EMISSAO"], "9"),
        (faturado and c["DT_EMISSAO"] and not L.data_valida(c["DT_EMISSAO"]), "2"),
        (faturado and not c["VALOR"], "A"),
        (faturado and c["VALOR"] and not L.numero_com_virgula(c["VALOR"]), "I"),
        (not c["CNPJ"], "B"),
        (not c["NOME_CLI"], "C"),
        (not c["ENDERECO"], "D"),
        (not c["NOME_CID"], "E"),
        (not c["COD_EST"], "F"),
        (not c["BAIRRO"], "G"),
        (not c["CEP"], "H"),
        (not c["CNPJ_TRANS"], "4"),
    ]
    return next((codigo for falha, codigo in regras if falha), "0")


def codigo_nota_saida(n):
    """The invoice-confirmation code of an outbound invoice read against the layout."""
    regras = [
        (not n["FATURA"], "4"),
        (not L.data_valida(n["DT_EMISSAO"]), "5"),
        (not L.numero_com_virgula(n["VALOR"]), "6"),
        (not n["VOLUMES"].isdigit() or int(n["VOLUMES"]) == 0, "7"),
        (not n["CNPJ_TRANS"], "9"),
    ]
    return next((codigo for falha, codigo in regras if falha), "0")
