#include "NelDemoIni.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSaveFile>

#include "NelDemo.h"
#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelSegredo.h"

namespace {

// A fresh random value per demo: the demo never ships a fixed key.
QString ValorAleatorio() {
  quint32 bytes[4];
  QRandomGenerator::system()->fillRange(bytes);
  return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex();
}

}  // namespace

QString BancoIniFirebird(const QString& base) {
  return QStringLiteral(
             "versao=3.0\r\n"
             "Banco=FIREBIRD\r\n"
             "; no host: the database file is opened by the embedded engine\r\n"
             "Servidor=\r\n"
             "Base=%1\r\n"
             "usuario=SYSDBA\r\n"
             "senha=\r\n")
      .arg(QDir::toNativeSeparators(base));
}

QString BancoIniPostgres(const QString& host, int porta, const QString& base, const QString& usuario,
                         const QString& senha) {
  return QStringLiteral(
             "Banco=POSTGRESQL\r\n"
             "Servidor=%1\r\n"
             "Porta=%2\r\n"
             "Base=%3\r\n"
             "usuario=%4\r\n"
             "senha=%5\r\n"
             "; the ODBC driver (empty: \"PostgreSQL Unicode\", of the odbc-postgresql package)\r\n"
             "DriverODBC=\r\n")
      .arg(host, porta ? QString::number(porta) : QString(), base, usuario,
           senha.isEmpty() ? QString() : ProtegeSegredo(senha));
}

void GravaIniDemo(const QString& arquivo, const QString& banco, const QString& pasta) {
  const QString certificados = QDir(pasta).absoluteFilePath(QString::fromLatin1(kPastaPier8Demo));
  // The API key, the token and the FTP password are secrets: stored protected for this user.
  const QString texto =
      QStringLiteral(
          "; Zandor EDI: demo settings made by \"nel-edi demo\".\r\n"
          "[Banco]\r\n"
          "%1"
          "\r\n"
          "[Pier8]\r\n"
          "; the simulator of tools/pier8-sim, started with --porta %2 --certificados %3\r\n"
          "URL=https://127.0.0.1:%2\r\n"
          "CertificadoCA=%3/ca.pem\r\n"
          "APIKey=%4\r\n"
          "Token=%5\r\n"
          "Almoxarifado=ZANDOR-SP\r\n"
          "ClientePier=ZANDOR\r\n"
          "\r\n"
          "[Armazem]\r\n"
          "; the warehouse-operator interchange (pages Mercadorias, Notas Fiscais de Compra, Pedidos)\r\n"
          "Ativo=S\r\n"
          "\r\n"
          "[Envio]\r\n"
          "Mercadoria=envio/mercadorias\r\n"
          "NotaFiscalCompra=envio/notasfiscaiscompra\r\n"
          "Pedidos=envio/pedidos\r\n"
          "PedidosCancelados=envio/pedidoscancelados\r\n"
          "Notas=envio/notas\r\n"
          "\r\n"
          "[FTP]\r\n"
          "Servidor=127.0.0.1\r\n"
          "Usuario=armazem\r\n"
          "Senha=%6\r\n"
          "Porta=2121\r\n"
          "\r\n"
          "[Confirmacao]\r\n"
          "Processado=confirmacao\r\n"
          "Separado=separacao\r\n"
          "Cancelado=cancelamento\r\n"
          "Recebido=confirmacaonf\r\n"
          "Embarcado=expedicao\r\n"
          "Armazenagem=armazenagem\r\n"
          "\r\n"
          "[Empresa]\r\n"
          "EMP_PAT=_001\r\n"
          "\r\n"
          "[Padrao]\r\n"
          "DEPOSITO=01\r\n"
          "\r\n"
          "[Relatorio]\r\n"
          "; the banner at the foot of every page of the grids' PDF reports\r\n"
          "Rodape=Zandor Distribuidora - (11) 5555-0100\r\n")
          .arg(banco, QString::number(kPortaPier8Demo), QDir::toNativeSeparators(certificados),
               ProtegeSegredo(ValorAleatorio()), ProtegeSegredo(ValorAleatorio()), ProtegeSegredo(ValorAleatorio()));
  QSaveFile saida(arquivo);
  // Windows-1252 like any INI file of the workstation; UTF-8 with its mark
  // only when a path holds characters the code page lacks.
  QByteArray bytes = ParaAnsi(texto);
  if (DeAnsi(bytes) != texto) bytes = QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
  if (!saida.open(QIODevice::WriteOnly) || saida.write(bytes) != bytes.size() || !saida.commit())
    throw ENelErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}
