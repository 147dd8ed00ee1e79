#!/usr/bin/python3
"""The warehouse-operator simulator seen from an FTP client: the return files
it writes for each upload, at the positions the bridge reads, as the control
file says; and the files it cannot read."""
import ftplib
import io
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

SIMULADOR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "tools", "armazem-sim", "armazem_sim.py")


def L(texto, n):
    return texto[:n].ljust(n)


def pedido(numero, itens, cep="01310100", cnpj_trans="12345678000199"):
    cabecalho = ("1" + L("", 9) + L("", 2) + L("", 8) + L("", 10) + L(numero, 30) + L("Cliente Teste", 50)
                 + L("11222333000181", 14) + L(cep, 8) + "SP" + L("São Paulo", 40) + L("Centro", 30)
                 + L("Rua A", 60) + L("10", 10) + L("", 50) + L("", 50) + L(cnpj_trans, 14))
    return [cabecalho] + ["2" + L(cc, 30) + qt.rjust(10, "0") + "0000012,5" .rjust(10, "0") + "L1".rjust(20)
                          for cc, qt in itens]


def nota_saida(numero, fatura="123", volumes="0001"):
    return ["1" + L(numero, 30) + L(fatura, 9) + "01" + "01122026" + L("125,5", 10) + L("12345678000199", 14)
            + volumes]


def nota_compra(nf, serie, itens):
    return [L("OC77", 30) + L(nf, 10) + serie.rjust(3, "0") + "01122026" + "0000012345" + L(cc, 30)
            + qt.rjust(10, "0") + "0000000125" for cc, qt in itens]


class ComSimulador(unittest.TestCase):
    FALHAS = []  # the simulator's fault options for every test of the class

    def setUp(self):
        self.raiz = tempfile.mkdtemp()
        self.processo = subprocess.Popen(
            ["/usr/bin/python3", SIMULADOR, "--raiz", self.raiz] + self.FALHAS, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, env=dict(os.environ, ARMAZEM_SIM_SENHA="s3nha"), text=True)
        self.porta = int(self.processo.stdout.readline().split()[1])
        self.ftp = ftplib.FTP(timeout=None if not self.FALHAS else 2)
        if "--trava-conexao" not in self.FALHAS:
            self.ftp.connect("127.0.0.1", self.porta)
            self.ftp.login("armazem", "s3nha")

    def tearDown(self):
        self.ftp.close()
        self.processo.kill()
        self.processo.wait()
        self.processo.stdout.close()
        shutil.rmtree(self.raiz)

    def reconecta(self):
        self.ftp.close()
        self.ftp = ftplib.FTP(timeout=2)
        self.ftp.connect("127.0.0.1", self.porta)
        self.ftp.login("armazem", "s3nha")

    def controle(self, texto):
        with open(os.path.join(self.raiz, "controle.txt"), "w") as f:
            f.write(texto)

    def envia(self, pasta, nome, linhas):
        dados = "".join(l + "\r\n" for l in linhas).encode("cp1252")
        self.ftp.storbinary("STOR /%s/%s" % (pasta, nome), io.BytesIO(dados))
        self.ftp.voidcmd("NOOP")  # answered once the operator has read the file

    def retorno(self, pasta, nome):
        caminho = os.path.join(self.raiz, pasta, nome)
        if not os.path.exists(caminho):
            return None
        with open(caminho, "rb") as f:
            dados = f.read()
        self.assertTrue(dados.endswith(b"\r\n"))
        return dados.decode("cp1252").split("\r\n")[:-1]



class Simulador(ComSimulador):
    def test_pedido_aceito_e_confirmado_item_a_item_e_separado(self):
        self.envia("envio/pedidos", "100001.txt", pedido("100001", [("1001|001", "2"), ("1003|005", "1")]))
        conf = self.retorno("confirmacao", "confirmacao_100001.txt")
        self.assertEqual(conf[0][1], "0")
        self.assertEqual(conf[0][2:32].strip(), "100001")
        self.assertEqual([(l[1], l[2:22].strip()) for l in conf[1:]], [("0", "1001|001"), ("0", "1003|005")])
        sep = self.retorno("separacao", "separacao_100001.txt")
        self.assertEqual((sep[0][1:31].strip(), sep[0][71]), ("100001", "1"))

    def test_controle_por_documento(self):
        self.controle("# pedidos\n100002 rejeita a\n100003 falta 1003\n100004 cancela-separacao\n"
                      "100005 item 1001 2\n100006 sem-separacao\n")
        casos = {"100002": ("a", ["0", "0"], None), "100003": ("6", ["0", "3"], None),
                 "100004": ("0", ["0", "0"], "2"), "100005": ("6", ["2", "0"], None),
                 "100006": ("0", ["0", "0"], None)}
        for numero in casos:
            self.envia("envio/pedidos", numero + ".txt", pedido(numero, [("1001|001", "2"), ("1003|005", "1")]))
        for numero, (cabecalho, itens, separacao) in casos.items():
            with self.subTest(pedido=numero):
                conf = self.retorno("confirmacao", "confirmacao_%s.txt" % numero)
                self.assertEqual(conf[0][1], cabecalho)
                self.assertEqual([l[1] for l in conf[1:]], itens)
                sep = self.retorno("separacao", "separacao_%s.txt" % numero)
                self.assertEqual(sep and sep[0][71], separacao)

    def test_cabecalho_sem_cep_e_produto_fora_do_cadastro(self):
        self.envia("envio/mercadorias", "mercadorias.txt", [L("1001|001", 30) + " " * 144])
        self.envia("envio/pedidos", "100007.txt", pedido("100007", [("1001|001", "1")], cep=""))
        self.assertEqual(self.retorno("confirmacao", "confirmacao_100007.txt")[0][1], "H")
        self.envia("envio/pedidos", "100008.txt", pedido("100008", [("1001|001", "1"), ("9999|001", "1")]))
        conf = self.retorno("confirmacao", "confirmacao_100008.txt")
        self.assertEqual([l[1] for l in conf], ["6", "0", "1"])

    def test_nota_de_saida_confirmada_e_expedida_ou_recusada(self):
        self.controle("100010 cancela-expedicao\n555 rejeita 8\n")
        for numero in ("100009", "100010", "100011"):
            self.envia("envio/pedidos", numero + ".txt", pedido(numero, [("1001|001", "1")]))
        self.envia("envio/notas", "NF_100009.txt", nota_saida("100009"))
        self.envia("envio/notas", "NF_100010.txt", nota_saida("100010"))
        self.envia("envio/notas", "NF_100011.txt", nota_saida("100011", fatura="555"))
        self.envia("envio/notas", "NF_100012.txt", nota_saida("100012"))  # order never sent
        nf = {n: self.retorno("confirmacaonf", "confirmacaonf_%s.txt" % n)[0] for n in
              ("100009", "100010", "100011", "100012")}
        self.assertEqual({n: (l[1:31].strip(), l[31]) for n, l in nf.items()},
                         {"100009": ("100009", "0"), "100010": ("100010", "0"), "100011": ("100011", "8"),
                          "100012": ("100012", "1")})
        self.assertEqual(self.retorno("expedicao", "expedicao_100009.txt")[0][85], "1")
        self.assertEqual(self.retorno("expedicao", "expedicao_100010.txt")[0][85], "2")
        self.assertIsNone(self.retorno("expedicao", "expedicao_100011.txt"))
        # A cancellation after shipping is refused with "Ped. já Embarcado".
        self.envia("envio/pedidoscancelados", "cancelamentopedido_100009.txt", [L("100009", 30) + "01122026140509"])
        self.assertEqual(self.retorno("cancelamento", "cancelamento_100009.txt")[0][1], "3")

    def test_armazenagem_da_nota_de_compra(self):
        self.controle("4711 lote L99\n")
        self.envia("envio/notasfiscaiscompra", "4711_01122026_OC77.txt",
                   nota_compra("4711", "1", [("1001|001", "12"), ("1002|008", "3")]))
        linhas = self.retorno("armazenagem", "4711_001_armazenagem.txt")
        self.assertEqual([(l[32:62].strip(), l[62:72], l[92:112].strip()) for l in linhas],
                         [("1001|001", "0000000012", "L99"), ("1002|008", "0000000003", "L99")])

    def test_envio_com_nome_temporario_so_e_lido_ao_ganhar_o_nome_final(self):
        self.envia("envio/pedidos", ".100014.txt.parcial", pedido("100014", [("1001|001", "1")]))
        self.assertIsNone(self.retorno("confirmacao", "confirmacao_100014.txt"))
        self.ftp.rename("/envio/pedidos/.100014.txt.parcial", "/envio/pedidos/100014.txt")
        self.ftp.voidcmd("NOOP")
        self.assertEqual(self.retorno("confirmacao", "confirmacao_100014.txt")[0][1], "0")

    def test_arquivo_fora_do_layout_nao_tem_resposta(self):
        self.envia("envio/pedidos", "100013.txt", [l[:-1] for l in pedido("100013", [("1001|001", "1")])])
        self.assertIsNone(self.retorno("confirmacao", "confirmacao_100013.txt"))
        with open(os.path.join(self.raiz, "operador.log"), encoding="utf-8") as f:
            self.assertIn("fora do layout: envio/pedidos/100013.txt linha 1: 387 caracteres, o layout tem 388",
                          f.read())


class ServidorQueTrava(ComSimulador):
    """The faults a hostile server shows a reader: silence where an answer is due."""
    FALHAS = ["--trava-listagem", "--trava-baixa", "separacao_*", "--recusa-baixa", "confirmacao_9*"]

    def grava(self, pasta, nome, dados):
        with open(os.path.join(self.raiz, pasta, nome), "wb") as f:
            f.write(dados)

    def test_listagem_nunca_respondida(self):
        for lista in (lambda: list(self.ftp.mlsd("/confirmacao")), lambda: self.ftp.nlst("/confirmacao")):
            with self.assertRaises(socket.timeout):
                lista()
            self.reconecta()

    def test_baixa_pela_metade_e_recusa_de_um_nome(self):
        self.grava("separacao", "separacao_1.txt", b"x" * 100)
        self.grava("confirmacao", "confirmacao_9.txt", b"y\r\n")
        self.grava("confirmacao", "confirmacao_1.txt", b"z\r\n")
        recebido = bytearray()
        with self.assertRaises(socket.timeout):
            self.ftp.retrbinary("RETR /separacao/separacao_1.txt", recebido.extend)
        self.assertEqual(len(recebido), 50)
        self.reconecta()
        with self.assertRaisesRegex(ftplib.error_perm, "^550 .*confirmacao_9.txt"):
            self.ftp.retrbinary("RETR /confirmacao/confirmacao_9.txt", recebido.extend)
        outro = bytearray()
        self.ftp.retrbinary("RETR /confirmacao/confirmacao_1.txt", outro.extend)
        self.assertEqual(bytes(outro), b"z\r\n")


class ServidorQueNaoSauda(ComSimulador):
    FALHAS = ["--trava-conexao"]

    def test_conexao_aceita_sem_saudacao_e_contada(self):
        with socket.create_connection(("127.0.0.1", self.porta), timeout=2) as s:
            with self.assertRaises(socket.timeout):
                s.recv(1)
        with open(os.path.join(self.raiz, "operador.log"), encoding="utf-8") as f:
            self.assertEqual(f.read().count("conexao de 127.0.0.1"), 1)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
