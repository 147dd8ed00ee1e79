#!/usr/bin/python3
"""Reads an export back with a real reader and prints what it holds as JSON.

le_exportacao.py xlsx FILE   sheets, cells (value, kind, number format), column widths
le_exportacao.py html FILE   the table's rows of cell texts (file in Windows-1252)
le_exportacao.py xml FILE    the root's name and its rows as lists of [tag, text]
le_exportacao.py doc FILE... per file name, the rows of cell texts of its table, as LibreOffice Writer
                             reads the document (converted to HTML headless, one run for all files)
"""
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from html.parser import HTMLParser


def planilha(caminho):
    import openpyxl
    # Opened as a stream: openpyxl judges by contents, not by the name ("x.xls").
    livro = openpyxl.load_workbook(open(caminho, "rb"))
    folha = livro.worksheets[0]
    celulas = {}
    for linha in folha.iter_rows():
        for c in linha:
            v = c.value
            if isinstance(v, (datetime.datetime, datetime.date)):
                v = v.strftime("%d/%m/%Y")
            celulas[c.coordinate] = {"valor": v, "tipo": c.data_type, "formato": c.number_format,
                                     "data": c.is_date}
    larguras = {k: d.width for k, d in folha.column_dimensions.items()}
    return {"folhas": livro.sheetnames, "celulas": celulas, "larguras": larguras}


class Tabela(HTMLParser):
    def __init__(self):
        super().__init__()
        self.linhas, self.celula = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.linhas.append([])
        elif tag in ("td", "th"):
            self.celula = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.linhas[-1].append(self.celula)
            self.celula = None

    def handle_data(self, data):
        if self.celula is not None:
            self.celula += data


def html(caminho):
    t = Tabela()
    t.feed(open(caminho, encoding="cp1252").read())
    return t.linhas


class TabelaWriter(Tabela):
    """Writer's HTML: the source's layout whitespace folded, <br> a line break inside the cell."""

    def handle_starttag(self, tag, attrs):
        super().handle_starttag(tag, attrs)
        if tag == "br" and self.celula is not None:
            self.celula += "\n"

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.celula = "\n".join(l.strip() for l in self.celula.split("\n"))
        super().handle_endtag(tag)

    def handle_data(self, data):
        super().handle_data(re.sub(r"[ \t\r\n]+", " ", data))


def documentos(*caminhos):
    pasta = tempfile.mkdtemp()
    try:
        # A profile of its own: no clash with a running office or another test.
        subprocess.run(["soffice", "-env:UserInstallation=file://" + pasta + "/perfil", "--headless",
                        "--convert-to", "html", "--outdir", pasta, *caminhos],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        lidos = {}
        for caminho in caminhos:
            nome = os.path.splitext(os.path.basename(caminho))[0]
            t = TabelaWriter()
            t.feed(open(os.path.join(pasta, nome + ".html"), encoding="utf-8").read())
            lidos[os.path.basename(caminho)] = t.linhas
        return lidos
    finally:
        shutil.rmtree(pasta, ignore_errors=True)


def xml(caminho):
    raiz = ET.parse(caminho).getroot()
    return {"raiz": raiz.tag, "linhas": [[[c.tag, c.text or ""] for c in linha] for linha in raiz]}


if __name__ == "__main__":
    leitor = {"xlsx": planilha, "html": html, "xml": xml, "doc": documentos}[sys.argv[1]]
    print(json.dumps(leitor(*sys.argv[2:]), ensure_ascii=False))
