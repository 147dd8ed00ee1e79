// The outbound-invoice confirmations and the shipping confirmations. Their
// files stay in the operator's folders and are read at every query; the ERP
// status is written only while it is still empty, "ENVIADO" or "RETORNO".
#include <QFile>

#include "NelPastas.h"
#include "NelRecordSet.h"
#include "TNomeArquivoArmazem.h"
#include "untCorpEM.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetorno.h"
#include "untCorpEMRetornoComum.h"
#include "untFuncoes.h"

namespace Msg = ArmazemRetornoMsg;

namespace {
// The comparison is exact, with no trimming or case folding: "enviado" or "ENVIADO " counts as
// already confirmed. A null status passes as empty.
bool NotaAindaNaoConfirmada(const QString& status) {
  return status.isEmpty() || status == QLatin1String("ENVIADO") || status == QLatin1String("RETORNO");
}
}  // namespace

void TRetornoArmazem::SincronizaConfirmacaoNF(TNelRecordSet& notas) {
  const TRotina rotina{QStringLiteral("confirmacaonf"),
                       FMotor.Config().ConfRecebido,
                       QStringLiteral("Retorno/Notas/"),
                       QStringLiteral("Iniciando a sincronização dos dados das notas fiscais no FTP."),
                       QStringLiteral("Termino da sincronização dos dados das notas fiscais no FTP."),
                       QStringLiteral("NotasFiscais"),
                       QStringLiteral("NotaFiscal"),
                       Msg::LogSemConexaoNotas,
                       Msg::TituloSincronizando,
                       false};
  // The folder object goes unused because nothing here moves to "Lidos". The false makes
  // TrataNotas read the code at 32 and take "0" as the confirmation.
  Caminha(rotina, [&](TPastaRetorno&, const TArquivo& arquivo) { TrataNotas(arquivo, notas, false); });
}

void TRetornoArmazem::SincronizaEmbarque(TNelRecordSet& notas) {
  const TRotina rotina{QStringLiteral("expedicao"),
                       FMotor.Config().ConfEmbarcado,
                       QStringLiteral("Retorno/Notas/"),
                       QStringLiteral("Iniciando a sincronização dos dados das notas de embarque."),
                       QStringLiteral("Termino da sincronização dos dados das notas fiscais no FTP."),
                       QStringLiteral("NotasFiscais"),
                       QStringLiteral("NotaFiscal"),
                       Msg::LogSemConexaoNotas,
                       Msg::TituloSincronizando,
                       true};
  // Same handling as the invoice confirmations, but the true moves the code to 86 and makes "1"
  // the confirmation.
  Caminha(rotina, [&](TPastaRetorno&, const TArquivo& arquivo) { TrataNotas(arquivo, notas, true); });
}

// Handles one downloaded file line by line: finds the row by number, shows the outcome on it and,
// for a confirmation, updates the ERP and moves the sent file. The two layouts share the number's
// place but differ in the code's position and meaning.
void TRetornoArmazem::TrataNotas(const TArquivo& arquivo, TNelRecordSet& notas, bool embarque) {
  for (const TLinhaRetorno& linha : arquivo.Linhas) {
    const QString numero = CampoDaLinha(linha.Texto, 2, 30);
    // In the invoice layout the code directly follows the number: 2 + 30 = 32.
    const QString codigo = CampoDaLinha(linha.Texto, embarque ? 86 : 32, 1);
    // A number outside the query ends the file: with three lines and the second not found, the
    // first is already handled and the third is not looked at.
    if (!notas.Locate(QStringLiteral("NUMERO"), numero)) {
      LinhaForaDaConsulta(arquivo.Nome, linha, numero, Msg::TituloSincronizando);
      return;
    }
    const QString fatura = notas.FieldByName(QStringLiteral("FATURA")).AsString();
    const QString statusErp = FMotor.BuscaStatus(fatura, tpANotas);
    // Declared inside the loop so that it ends with each line, on the `continue` below too, before
    // the next Locate moves to another row.
    const TPostaAoSair posta(notas);
    notas.Edit();
    const bool confirma = embarque ? codigo == QLatin1String("1") : codigo == QLatin1String("0");
    if (confirma) {
      Define(notas, QString::fromLatin1(embarque ? "EMBARCADO" : "RECEBIDO"),
             embarque ? Msg::Embarque : Msg::DocumentoOk);
      // The row shows the confirmation either way. With an ERP status of "RECEBIDO", for example,
      // nothing is written or moved and only the local copy goes.
      if (!NotaAindaNaoConfirmada(statusErp)) {
        QFile::remove(arquivo.Local);
        continue;
      }
      // The ERP status is keyed by FATURA, while the file move uses the number read from the line.
      FMotor.AtualizaStatus(fatura, tpANotas, embarque ? 5 : 4);
      MoveNotaParaRetorno(arquivo, numero);
    } else if (!embarque) {
      // Any invoice code other than "0" comes here; the ERP status is left as it is.
      Define(notas, QStringLiteral("RETORNO"),
             TextoDoRetorno(FSLStatusNotaSaida, codigo, Msg::TituloSincronizando, arquivo.Nome, linha.Numero));
      QFile::remove(arquivo.Local);
    } else if (codigo == QLatin1String("2")) {
      Define(notas, QStringLiteral("RETORNO"), Msg::CancelamentoEmbarque);
      QFile::remove(arquivo.Local);
    } else {
      // A shipping code the operator's table does not have: shown on the row, never dropped.
      Define(notas, QString(), TextoDoRetorno({}, codigo, Msg::TituloSincronizando, arquivo.Nome, linha.Numero));
      QFile::remove(arquivo.Local);
    }
  }
}

// The invoice file sent for the order goes from Enviados to Retorno once the
// local copy of the return file is gone.
void TRetornoArmazem::MoveNotaParaRetorno(const TArquivo& arquivo, const QString& pedido) {
  const QString nome = NomeArquivoArmazem::DaNotaSaida(pedido);
  const QString retorno = CaminhoNaHome(QStringLiteral("Retorno/Notas/")) + nome;
  // QFile::rename does not overwrite, so an earlier file of the same name has to go first.
  if (QFile::exists(retorno)) QFile::remove(retorno);
  // The order matters: if the local copy cannot be removed, the rename is not tried, the sent file
  // stays in Enviados and the log entry is an "E".
  const bool movido =
      QFile::remove(arquivo.Local) && QFile::rename(CaminhoNaHome(QStringLiteral("Enviados/Notas/")) + nome, retorno);
  RegistraLog(movido ? Msg::Movido(arquivo.Nome) : Msg::NaoMovido(arquivo.Nome), Msg::TituloSincronizando,
              QString::fromLatin1(movido ? "I" : "E"));
}
