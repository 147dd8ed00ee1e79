/*
 * Reads a semicolon text back into a record set. ImportaTXT asks for the file, decodes it whole,
 * offers to clear existing rows and passes the lines to ImportaLinhas, which posts records under
 * the field names of the first line. A snapshot taken before the first change is put back when an
 * ENelErro stops the import.
 */
#include "NelImportaTexto.h"

#include <QFile>
#include <QStringDecoder>

#include "NelAguarde.h"
#include "NelDialogoArquivo.h"
#include "NelDialogos.h"
#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelExportaMensagens.h"
#include "NelRecordSet.h"

QStringList LinhasDoTexto(const QByteArray& conteudo) {
  QString texto;
  const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(conteudo);
  if (bom) {
    QStringDecoder decodifica(*bom);  // drops the byte-order mark
    texto = decodifica(conteudo);
  } else {
    texto = DeAnsi(conteudo);
  }
  // CR LF must be replaced first; replacing CR alone before it would turn each pair into two
  // breaks and add empty lines.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList linhas = texto.split(QLatin1Char('\n'));
  // "a\nb\n" splits into "a", "b" and an empty piece, which is removed. Empty content gives no
  // lines at all.
  if (texto.endsWith(QLatin1Char('\n')) || texto.isEmpty()) linhas.removeLast();
  return linhas;
}

QStringList DivideValores(const QString& linha) {
  QStringList valores = linha.split(QLatin1Char(';'));
  // Only one empty piece goes: "A;B;" gives A and B, while "A;;" keeps A and an empty value.
  if (valores.last().isEmpty()) valores.removeLast();
  return valores;
}

void ImportaLinhas(TNelRecordSet& dados, const QStringList& linhas) {
  if (linhas.isEmpty()) return;
  const QStringList nomes = DivideValores(linhas.first());
  for (qsizetype n = 1; n < linhas.size(); ++n) {
    try {
      const QStringList valores = DivideValores(linhas[n]);
      dados.Append();
      bool algum = false;
      // Values beyond the names of line 1 belong to no field and are dropped.
      for (qsizetype i = 0; i < valores.size() && i < nomes.size(); ++i) {
        TNelField* campo = dados.FindField(nomes[i]);
        if (!campo) continue;
        campo->SetAsString(QString(valores[i]).replace(QStringLiteral("*13*"), QStringLiteral("\r\n")));
        algum = true;
      }
      // A line with no value for a known field, such as a blank one, is cancelled and leaves no
      // empty record.
      algum ? dados.Post() : dados.Cancel();
    } catch (const ENelErro& e) {
      // A refused value or Post can leave the new record in insert state, so it is dropped before
      // the error goes on.
      if (dados.State() == dsInsert) dados.Cancel();
      throw ENelErro(NelExpMsg::LinhaImportacao(static_cast<int>(n + 1), e.Mensagem()));
    }
  }
}

void ImportaTXT(TNelRecordSet* dados, TNelArquivoExp& dialogo) {
  if (!dados || !dados->Active()) return;
  const QString caminho = DialogoArquivo().Abrir({NelExpMsg::TituloAbrir, {}, dialogo.Nome, {}});
  if (caminho.isEmpty()) return;
  dialogo.Nome = caminho;
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) throw ENelErro(NelExpMsg::LeituraFalhou(caminho, arquivo.errorString()));
  const QStringList linhas = LinhasDoTexto(arquivo.readAll());
  dados->CheckBrowseMode();
  const bool limpa = !dados->IsEmpty() && MessageDlg(NelExpMsg::PerguntaLimpar, NelExpMsg::TituloImportacao,
                                                     TNelIcone::Pergunta, mbYes | mbNo, mbNo) == mbYes;
  // A refused file loses nothing: the rows as they were come back.
  const TNelDataPacket antes = dados->Data();
  // Declared outside the try, so it is still in force while the catch block restores the rows.
  TNelAguarde aguarde(*dados, TNelAguarde::SemCursor);
  try {
    if (limpa) dados->EmptyDataSet();
    ImportaLinhas(*dados, linhas);
  } catch (const ENelErro&) {
    dados->SetData(antes);
    throw;
  }
}
