// Storage files: the goods the operator stored from a purchase invoice,
// booked into stock. A file's lines and the record of the file (its name and
// the SHA-256 of its content) are committed in one transaction before the
// file moves to "Lidos": a file whose content is recorded is never booked
// again, only moved; a failed line rolls the whole file back and leaves it
// in its folder for the next run.
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSet>

#include "NelAguarde.h"
#include "NelCatalogo.h"
#include "NelDatabase.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelPastas.h"
#include "NelQuery.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"
#include "NelTrabalho.h"
#include "TClienteFtp.h"
#include "TNomeArquivoArmazem.h"
#include "TPastaRetorno.h"
#include "TPastasLocais.h"
#include "untContagemTrocas.h"
#include "untCorpEM.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMMensagensRetorno.h"
#include "untCorpEMRetorno.h"
#include "untCorpEMRetornoComum.h"
#include "untCorpEMRetornoFalhas.h"
#include "untCorpEMTexto.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

namespace Msg = ArmazemRetornoMsg;

namespace {
QString Texto(const TNelRecordSet& t, const char* campo) {
  return t.FieldByName(QString::fromLatin1(campo)).AsString();
}

// The unit price of each invoice item, by invoice and product: all rows, whatever filter the page has on.
QHash<QString, double> PrecosDosItens(TNelRecordSet& itens) {
  // Each row is entered under two keys: invoice plus product, and product alone. The second is the
  // fallback for a product whose price is not found under the invoice being booked.
  QHash<QString, double> precos;
  // A closed set gives an empty table, and the price lookup in SincronizaArmazenagem then yields
  // 0.0 for each product.
  if (!itens.Active()) return precos;
  TNelClientDataSet todos;
  // Walking a clone leaves the caller's own cursor on the row where it stood.
  todos.CloneCursor(itens, true);
  for (todos.First(); !todos.Eof(); todos.Next()) {
    const double preco = todos.FieldByName(QStringLiteral("VALOR_UNIT")).AsFloat();
    // The zero character keeps the two parts apart: without it, code "AB" with colour "C" and code
    // "A" with colour "BC" would share one key.
    const QString produto = Texto(todos, "CODIGO") + QChar(0) + Texto(todos, "COR");
    // Number, supplier, series: chaveNota in SincronizaArmazenagem must join the same fields in
    // the same order, or the lookup by invoice finds nothing and falls back to the product's
    // price.
    const QString nota =
        Texto(todos, "NOTAFISCAL") + QChar(0) + Texto(todos, "CREDOR") + QChar(0) + Texto(todos, "SERIE");
    // The first row wins when an invoice repeats a product, since later rows do not replace it.
    // The same holds for the product key, so the fallback price depends on the order of the rows.
    if (!precos.contains(nota + QChar(1) + produto)) precos.insert(nota + QChar(1) + produto, preco);
    if (!precos.contains(produto)) precos.insert(produto, preco);
  }
  return precos;
}

// Whether the name of a listing belongs to the invoice: number + "_" + series
// in three digits + "_", the number starting the name or after a character
// that is neither letter nor digit (invoice 45871 is not 000045871).
bool DaNota(const QString& nome, const TNelRecordSet& notas) {
  // The supplier takes no part in the match, so invoices of two suppliers with the same number and
  // series both match one file. CredoresDaNota exists to detect that case.
  return NomeArquivoArmazem::ArmazenagemDaNota(nome, Texto(notas, "NOTAFISCAL"), Texto(notas, "SERIE"));
}

// Brings a series to the form used in file names, so that "1" and "001" compare as equal.
QString SerieDoNome(const QString& serie) { return PreencheEsquerda(serie.trimmed(), QStringLiteral("0"), 3); }
}  // namespace

// Pairs each invoice still waiting for stock with the listed files that carry its number and
// series, and hands each pair to LeArmazenagem. Failures of single files are gathered and shown in
// one dialog at the end. The invoice's SINC_ESTOQUE is not changed here: VerificaSincEstoque does
// that from the files found in "Lidos".
void TRetornoArmazem::SincronizaArmazenagem(TNelRecordSet& notas, TNelRecordSet& itens) {
  RegistraLog(Msg::InicioArmazenagem, Msg::TituloSincronizando, QStringLiteral("I"));
  const TMarcaRotina marca(QStringLiteral("armazenagem"));
  const std::unique_ptr<IClienteFtp> ftp = FMotor.CriaClienteFtp();
  // Declared after ftp because it holds a reference to the client: on each return below it is
  // destroyed first, while the client still exists.
  const TFimDaRotina fim(*ftp, Msg::FimArmazenagem, QStringLiteral("Pedidos"));
  // The storage files are downloaded beside EDI.ini; the folder counts go to Retorno.
  if (!PastasLocaisProntas({PastaHome(), CaminhoNaHome(QStringLiteral("Retorno"))}, Msg::TituloSincronizando)) return;
  // A null string means connected. The test is isNull and not isEmpty, so an error with an empty
  // text would still end the run.
  if (!ConectaFtp(*ftp, ConfigDaLeitura(), QStringLiteral("Armazenagem"), Msg::LogSemConexaoNotas,
                  Msg::TituloSincronizando, Msg::SemConexao)
           .isNull())
    return;
  const QHash<QString, double> precos = PrecosDosItens(itens);
  QString erros;
  // The list is a member shared with the class's other methods, so it is emptied before the run
  // and again after its texts are copied; otherwise old problems would show up in this dialog.
  FProblemas.clear();
  try {
    // Must come before the first file: ArquivoLancado reads this table and LancaArmazenagem
    // inserts into it. Creating it here also keeps its commit and rollback out of a file's
    // booking.
    GaranteTabelaArquivos();
    ftp->MudaPasta(FMotor.Config().ConfArmazenagem);
    TPastaRetorno pasta(*ftp, FMotor, FMotor.Config().ConfArmazenagem, QString(), Msg::TituloSincronizando);
    TFalhasArquivos falhas(ChaveDaPasta(ConfigDaLeitura(), FMotor.Config().ConfArmazenagem),
                           FMotor.Config().ConfArmazenagem, FMotor.Config().TentativasArquivo, pasta.Arquivos());
    QSet<QString> tratados;  // a file that matches two invoices is handled once
    const TNelAguarde quieto(notas, TNelAguarde::SemCursor);
    for (notas.First(); !notas.Eof(); notas.Next()) {
      // Rows with any value other than "N" are passed over, an empty one included.
      if (Texto(notas, "SINC_ESTOQUE") != QLatin1String("N")) continue;
      const QString chaveNota =
          Texto(notas, "NOTAFISCAL") + QChar(0) + Texto(notas, "CREDOR") + QChar(0) + Texto(notas, "SERIE");
      // Looks for the price on this invoice, then for the product's price on whichever invoice
      // came first, then settles for 0.0. If invoice 10 has no row for a product that invoice 7
      // lists at 5.00, the result is 5.00.
      const auto preco = [&](const QString& codigo, const QString& cor) {
        const QString produto = codigo + QChar(0) + cor;
        return precos.value(chaveNota + QChar(1) + produto, precos.value(produto, 0.0));
      };
      // One file that cannot be read or booked leaves the others to be read.
      for (const TEntradaFtp& entrada : pasta.Arquivos()) {
        // A stop asked of the job ends the reading between two files (each file is
        // booked, its status written and moved as one).
        if (ParadaPedidaNaThread()) break;
        if (!DaNota(entrada.Nome, notas) || tratados.contains(entrada.Nome)) continue;
        // Marked before it is read, so a file that fails is not tried again in this run under
        // another matching invoice.
        tratados.insert(entrada.Nome);
        // A true result from LeArmazenagem is not enough to count the file as handled: the number
        // of logged error lines must also be unchanged, which catches errors that were logged
        // without being returned.
        const int errosAntes = LinhasDeErroRegistradas();
        if (LeArmazenagem(*ftp, pasta, entrada, notas, preco, erros) && LinhasDeErroRegistradas() == errosAntes)
          falhas.Tratado(entrada.Nome);
        else if (const QString parado = falhas.Falhou(entrada.Nome); !parado.isEmpty())
          Problema(parado, Msg::TituloSincronizando);
      }
    }
    // Reached even when single files failed, but not when an exception leaves the loop, such as a
    // folder that cannot be opened.
    RegistraTroca(ParceiroArmazem);
  } catch (const EFalhaArquivo& e) {
    MostraFalhaArquivo(Msg::TituloSincronizando, e);
  } catch (const ENelErro& e) {
    MostraSemPasta(Msg::TituloSincronizando, e.Mensagem());
  }
  // Done after the catch blocks, so problems gathered before an exception are still shown.
  for (const QString& p : FProblemas) erros += p + QStringLiteral("\r\n");
  FProblemas.clear();
  if (!erros.isEmpty()) MessageDlg(Msg::ErrosArmazenagem + QStringLiteral("\r\n\r\n") + erros, ArmazemMsg::TituloCaixa);
}

// Takes one file from download to "Lidos". False means the file stays in its folder, with the
// reason logged, added to the problems or appended to erros; true means its content is booked, now
// or by an earlier run, and the move was requested.
bool TRetornoArmazem::LeArmazenagem(IClienteFtp& ftp, TPastaRetorno& pasta, const TEntradaFtp& entrada,
                                    TNelRecordSet& notas, const TPrecoItem& preco, QString& erros) {
  const QString& nome = entrada.Nome;
  const QString nota = Texto(notas, "NOTAFISCAL"), serie = Texto(notas, "SERIE");
  // Downloaded beside EDI.ini, read, and deleted before any booking.
  const QString local = PastaHome() + nome;
  std::optional<QByteArray> completo;
  try {
    completo = pasta.Baixa(entrada, local);
  } catch (const ENelErro& e) {
    // A download that broke off may have left part of the file on disk.
    QFile::remove(local);
    return FalhaDoDownload(ftp, FMotor.Config().ConfArmazenagem, nome, e, Msg::TituloSincronizando);
  }
  QFile::remove(local);
  // No content and no exception is also a file not read: it stays where it is.
  if (!completo) return false;
  const QByteArray& conteudo = *completo;
  const QList<TLinhaRetorno> linhas = LinhasUteis(nome, LinhasDoArquivo(conteudo), Msg::TituloSincronizando);
  if (!AceitaLinhas(nome, linhas, QStringLiteral("armazenagem"), Msg::TituloSincronizando)) return false;
  // Taken over the raw bytes and not the filtered lines, so a change of even one byte makes
  // another file. The hexadecimal text has 64 characters, the width of the HASH_SHA256 column.
  const QString hash = QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
  // This is how a file is finished when an earlier run committed it but did not get to move it:
  // the checks against the invoice and the booking are skipped and only the move is left.
  if (ArquivoLancado(hash)) {
    RegistraLog(Msg::JaLancado(nome), Msg::TituloSincronizando, QStringLiteral("I"));
  } else {
    // The name carries number and series only: with two suppliers' invoices
    // behind it, booking either could be the wrong one.
    if (const QStringList credores = CredoresDaNota(nota, serie); credores.size() > 1) {
      Problema(Msg::NotaAmbigua(nome, nota, SerieDoNome(serie), credores), Msg::TituloSincronizando);
      return false;
    }
    // All refusals are collected before stopping, so the operator sees every bad line of the file
    // at once. One is enough to keep the whole file out of stock.
    const QStringList recusas = RecusasDaNota(nome, linhas, notas);
    for (const QString& r : recusas) Problema(r, Msg::TituloSincronizando);
    if (!recusas.isEmpty()) return false;
    const QString erro = LancaArmazenagem(nome, linhas, nota, hash, preco);
    if (!erro.isEmpty()) {
      erros += erro;
      return false;
    }
  }
  // The move comes after the commit. If it fails, the next run recognises the content by its hash
  // and just moves it; in the opposite order, a failed booking would leave an unbooked file in
  // "Lidos".
  pasta.MoveParaLidos(nome);
  return true;
}

// Returns one entry per invoice row with this number and series; both callers treat more than one
// as ambiguous. The query selects by number alone and the series is compared here after padding,
// since the table may hold "1" where another row holds "001".
QStringList TRetornoArmazem::CredoresDaNota(const QString& nota, const QString& serie) {
  TNelQuery qry;
  qry.SetDatabase(FBase);
  qry.SQL().Add(QStringLiteral("SELECT SERIE, CREDOR FROM ") + FMotor.DBLocal(QStringLiteral("NOTA_ENTRA")));
  qry.SQL().Add(QStringLiteral("WHERE NOTAFISCAL = ") + QuotedStr(nota));
  qry.Open();
  QStringList credores;
  for (qry.First(); !qry.Eof(); qry.Next())
    if (SerieDoNome(qry.FieldByName(QStringLiteral("SERIE")).AsString()) == SerieDoNome(serie))
      credores << qry.FieldByName(QStringLiteral("CREDOR")).AsString();
  return credores;
}

// Compares the file with the invoice's items before anything is written, and returns one text per
// refused line. An empty list means the file may be booked.
QStringList TRetornoArmazem::RecusasDaNota(const QString& nome, const QList<TLinhaRetorno>& linhas,
                                           TNelRecordSet& notas) {
  QHash<QString, double> naNota;  // by code and colour
  {
    TNelQuery qry;
    qry.SetDatabase(FBase);
    for (const QString& l :
         {QStringLiteral("SELECT CODIGO, COR, SUM(QTDE) AS QTDE FROM ") +
              FMotor.DBLocal(QStringLiteral("NF_ENTRA_ITEN")),
          QStringLiteral("WHERE NUMERO = ") + QuotedStr(Texto(notas, "NOTAFISCAL")),
          QStringLiteral("AND SERIE = ") + QuotedStr(Texto(notas, "SERIE")),
          QStringLiteral("AND CODCRE = ") + QuotedStr(Texto(notas, "CREDOR")), QStringLiteral("GROUP BY CODIGO, COR")})
      qry.SQL().Add(l);
    // The query sums the items, so a product spread over several invoice rows has one total to
    // compare with.
    qry.Open();
    for (qry.First(); !qry.Eof(); qry.Next())
      naNota.insert(qry.FieldByName(QStringLiteral("CODIGO")).AsString() + QChar(0) +
                        qry.FieldByName(QStringLiteral("COR")).AsString(),
                    qry.FieldByName(QStringLiteral("QTDE")).AsFloat());
  }
  // Remembers the answer for each code, so a product repeated on many lines is looked up in the
  // ERP once per file.
  QHash<QString, bool> produtos;
  // Running total per product over the lines of the file. With 100 on the invoice, lines of 60 and
  // 50 pass one by one, but the second brings the total to 110 and is refused.
  QHash<QString, double> armazenado;
  QStringList recusas;
  for (const TLinhaRetorno& linha : linhas) {
    const QString codigoCor = CampoDaLinha(linha.Texto, 33, 30), quantidade = CampoDaLinha(linha.Texto, 63, 10);
    // The first bar separates code from colour: "ABC|01" gives "ABC" and "01". Without a bar the
    // colour is empty, and further bars stay in the colour. LancaArmazenagem splits the field the
    // same way, so the key checked here is the key booked there.
    const QString codigo = codigoCor.section(QLatin1Char('|'), 0, 0), cor = codigoCor.section(QLatin1Char('|'), 1);
    if (!produtos.contains(codigo))
      produtos.insert(codigo,
                      !codigo.isEmpty() && ExisteNoErp(QStringLiteral("PRODUTO"), QStringLiteral("CODIGO"), codigo));
    const QString k = codigo + QChar(0) + cor;
    QString motivo;
    // Tested first, so that a code unknown to the ERP is reported as such and not as missing from
    // the invoice.
    if (!produtos.value(codigo))
      motivo = Msg::ProdutoInexistente;
    else if (!naNota.contains(k))
      motivo = Msg::ProdutoForaDaNota;
    if (!motivo.isEmpty()) {
      recusas << Msg::LinhaRecusada(nome, linha.Numero, 33, QStringLiteral("CODIGO_COR"), codigoCor, motivo);
      // A line refused for its product does not enter the running total.
      continue;
    }
    // More than the invoice holds of a product is no storage of that invoice.
    if ((armazenado[k] += quantidade.toDouble()) > naNota.value(k))
      recusas << Msg::LinhaRecusada(nome, linha.Numero, 63, QStringLiteral("QTDE"), quantidade,
                                    Msg::AcimaDaNota(naNota.value(k)));
  }
  return recusas;
}

// Books every line of one file with the record of the file, or nothing: the
// error-list entry of the failed step, or empty when committed.
QString TRetornoArmazem::LancaArmazenagem(const QString& nome, const QList<TLinhaRetorno>& linhas, const QString& nota,
                                          const QString& hash, const TPrecoItem& preco) {
  // The way out for each catch below: the rollback also undoes the lines already booked from this
  // file. The line break added to the entry keeps the result from being empty, which the caller
  // would read as committed.
  const auto falha = [&](const QString& entrada, const QString& log) {
    RegistraLog(log, Msg::TituloEstoque, QStringLiteral("E"));
    FBase->RollbackRetaining();
    return entrada + QStringLiteral("\r\n");
  };
  IniciaMovimentos();
  int ordem = 0;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const QString& texto = linhas[i].Texto;
    const QString codigoCor = CampoDaLinha(texto, 33, 30);
    TMovimento m;
    m.Chave = {codigoCor.section(QLatin1Char('|'), 0, 0), codigoCor.section(QLatin1Char('|'), 1),
               CampoDaLinha(texto, 93, 20), DepositoDaLeitura()};
    m.Documento = nota;
    // Digits only, and no more than the invoice holds: the file's checks passed.
    m.Quantidade = CampoDaLinha(texto, 63, 10).toDouble();
    m.TipoBaixa = QStringLiteral("1");
    m.Operacao = QStringLiteral("E");
    // May be 0.0 when the invoice items gave no price for the product; the line is booked all the
    // same.
    m.Preco = preco(m.Chave.Codigo, m.Chave.Cor);
    const QString produto = Msg::Produto(m.Chave.Codigo, m.Chave.Cor, m.Chave.Lote);
    const QString notaProduto = QStringLiteral("Nota Fiscal: ") + nota + QStringLiteral(" Produto: ") + produto;
    // Declared outside the try because the catch of the write uses it to choose between the update
    // and the insert messages.
    bool existe = false;
    try {
      // Asked for each line, since an earlier line may have just created the same key: two lines
      // of 10 and 5 become an insert of 10 and then an addition of 5.
      existe = ExisteEstoque(m.Chave);
    } catch (const ENelErro& e) {
      const QString texto = Msg::ErroConsulta + produto + QStringLiteral("Erro ") + e.Mensagem();
      return falha(texto, texto);
    }
    try {
      if (existe) {
        Executa(MontaSQLAtualizaEstoque(m.Chave, QStringLiteral("+"), m.Quantidade));
        RegistraLog(Msg::Atualizado + produto, Msg::TituloEstoque, QStringLiteral("I"));
      } else {
        // The order number is the line's place among the useful lines, counted from 1, and not its
        // number in the file. Lines that update existing stock use up a place too.
        Executa(MontaSQLIncluiEstoque(m.Chave, m.Quantidade, static_cast<int>(i) + 1));
        RegistraLog(Msg::Incluido + produto, Msg::TituloEstoque, QStringLiteral("I"));
      }
    } catch (const ENelErro& e) {
      const QString erro = QStringLiteral(" Erro ") + e.Mensagem();
      return existe ? falha(QStringLiteral("Produto: ") + produto + erro, Msg::ErroAtualizacao + produto + erro)
                    : falha(notaProduto + erro, Msg::ErroInclusao + produto + erro);
    }
    try {
      // Recorded after the stock change and in the same transaction, so a failure here takes the
      // stock change back as well.
      Movimenta(m, ordem);
      RegistraLog(Msg::Movimentado + produto, Msg::TituloEstoque, QStringLiteral("I"));
    } catch (const ENelErro& e) {
      return falha(notaProduto, Msg::ErroMovimento + produto + QStringLiteral(" Erro ") + e.Mensagem());
    }
  }
  try {
    // The hash is the table's primary key: if another workstation books the same content first,
    // this insert fails and the whole file is rolled back here. The name is cut to the column's
    // 255 characters, which does no harm because files are recognised by hash.
    Executa(TInstrucaoEstoque{{QStringLiteral("INSERT INTO ") + FMotor.DBLocal(TabelaArquivosLancados) +
                                   QStringLiteral(" (HASH_SHA256, ARQUIVO, DT_LANCAMENTO)"),
                               QStringLiteral("VALUES (:HASH, :ARQUIVO, CURRENT_TIMESTAMP)")},
                              {{QStringLiteral("HASH"), hash}, {QStringLiteral("ARQUIVO"), nome.left(255)}}});
    FBase->CommitRetaining();
    // Placed after the commit, so it is not reached for a file whose lines were rolled back.
    ConfirmaMovimentos();
  } catch (const ENelErro& e) {
    const QString texto = QStringLiteral("Nota Fiscal: ") + nota + QStringLiteral(" Arquivo: ") + nome +
                          QStringLiteral(" Erro ") + e.Mensagem();
    return falha(texto, texto);
  }
  return QString();
}

bool TRetornoArmazem::ExisteEstoque(const TChaveEstoque& chave) {
  TInstrucaoEstoque leitura = OndeEstoque(chave);
  // OndeEstoque supplies the condition and its parameters. The other lines are put in front in
  // reverse, FROM and then SELECT, so that SELECT ends up first.
  leitura.Sql.prepend(QStringLiteral("FROM ") + FMotor.DBLocal(QStringLiteral("PA_ITEN")));
  leitura.Sql.prepend(QStringLiteral("SELECT CODIGO, COR, TAM, TIPO, DEPOSITO, LOTE"));
  return !Preparada(leitura, true).IsEmpty();
}

// Only builds the statement; the caller executes it. Columns and values are matched by position,
// so a new column needs its value at the same place. Key, quantity and order go as parameters, so
// a quote in a lot does not break the SQL.
TInstrucaoEstoque TRetornoArmazem::MontaSQLIncluiEstoque(const TChaveEstoque& chave, double quantidade,
                                                         int ordem) const {
  return {{QStringLiteral("INSERT INTO ") + FMotor.DBLocal(QStringLiteral("PA_ITEN")),
           QStringLiteral("(CODIGO, COR, TAM, TIPO, LOTE, DEPOSITO, BARRA, BARRA28, BARRACLI, QUANTIDADE,"),
           QStringLiteral("ORDEM, COMPOSICAO, QTDE_MIN, ATIVO)"),
           QStringLiteral("VALUES (:CODIGO, :COR, '0', '1', :LOTE, :DEPOSITO, '', '', '', :QUANTIDADE,"),
           QStringLiteral(":ORDEM, '', 0, 'S')")},
          {{QStringLiteral("CODIGO"), chave.Codigo},
           {QStringLiteral("COR"), chave.Cor},
           {QStringLiteral("LOTE"), chave.Lote},
           {QStringLiteral("DEPOSITO"), chave.Deposito},
           {QStringLiteral("QUANTIDADE"), quantidade},
           {QStringLiteral("ORDEM"), ordem}}};
}

void TRetornoArmazem::GaranteTabelaArquivos() {
  const QString tabela = FMotor.DBLocal(TabelaArquivosLancados);
  // With the table in place, which is the usual case, nothing is created or committed.
  if (ExisteTabela(tabela)) return;
  try {
    Executa({QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" ("),
             QStringLiteral("  HASH_SHA256   CHAR(64) NOT NULL PRIMARY KEY,"),
             QStringLiteral("  ARQUIVO       VARCHAR(255) NOT NULL,"), QStringLiteral("  DT_LANCAMENTO TIMESTAMP)")});
    // Committed at once, so that the rollback of a failed file cannot undo the creation.
    FBase->CommitRetaining();
  } catch (const ENelErro&) {
    // Another workstation may have created it between the check and here.
    FBase->RollbackRetaining();
    // The original error goes on to the caller only if the table is still absent; otherwise the
    // other workstation's table is used.
    if (!ExisteTabela(tabela)) throw;
  }
}

bool TRetornoArmazem::ExisteTabela(const QString& tabela) {
  TNelQuery qry;
  qry.SetDatabase(FBase);
  qry.SQL().Add(SqlExisteTabela(FBase->DriverName(), tabela));
  qry.Open();
  return !qry.IsEmpty();
}

// Searches by content alone, so a file delivered again under another name is found too.
bool TRetornoArmazem::ArquivoLancado(const QString& hash) {
  TNelQuery qry;
  qry.SetDatabase(FBase);
  qry.SQL().Add(QStringLiteral("SELECT ARQUIVO FROM ") + FMotor.DBLocal(TabelaArquivosLancados));
  qry.SQL().Add(QStringLiteral("WHERE HASH_SHA256 = ") + QuotedStr(hash));
  qry.Open();
  return !qry.IsEmpty();
}

// Sets SINC_ESTOQUE to "S" on the invoices whose file is already in "Lidos", which makes
// SincronizaArmazenagem pass over them. It relies on files being moved there after their booking
// is committed, and does not consult the table of hashes.
void TRetornoArmazem::VerificaSincEstoque(TNelRecordSet& notas) {
  const TMarcaRotina marca(QStringLiteral("armazenagem-lidos"));
  const std::unique_ptr<IClienteFtp> ftp = FMotor.CriaClienteFtp();
  const TFimDaRotina fim(*ftp, QString(), QString());
  // A failed connection goes on to the folder step, which fails with its error.
  const QString semConexao = ConectaFtp(*ftp, ConfigDaLeitura(), QStringLiteral("Armazenagem/Lidos"),
                                        Msg::LogSemConexaoLidos, Msg::TituloSincronizando, Msg::SemConexaoLidos);
  try {
    // Turns the failed connection into the same exception as a missing folder, so one catch
    // reports both.
    if (!semConexao.isNull()) throw ENelErro(semConexao);
    const QString lidos = FMotor.Config().ConfArmazenagem + QStringLiteral("/Lidos");
    ftp->MudaPasta(lidos);
    const TPastaRetorno pasta(*ftp, FMotor, lidos, QString(), Msg::TituloSincronizando, false);
    const TNelAguarde quieto(notas, TNelAguarde::SemCursor);
    // Each of the invoices sharing the number and series reaches the same file, which would
    // otherwise be logged once per invoice.
    QSet<QString> ambiguos;  // logged once
    for (notas.First(); !notas.Eof(); notas.Next())
      for (const TEntradaFtp& arquivo : pasta.Arquivos())
        if (DaNota(arquivo.Nome, notas)) {
          // A file in "Lidos" that two suppliers' invoices could own tells neither booked.
          const QString nota = Texto(notas, "NOTAFISCAL"), serie = Texto(notas, "SERIE");
          if (CredoresDaNota(nota, serie).size() > 1) {
            if (!ambiguos.contains(arquivo.Nome))
              RegistraLog(Msg::LidoAmbiguo(arquivo.Nome, nota, SerieDoNome(serie)), Msg::TituloSincronizando,
                          QStringLiteral("I"));
            ambiguos.insert(arquivo.Nome);
            // The invoice keeps its flag. Its other files need no look, since they carry the same
            // number and series and are just as ambiguous.
            break;
          }
          notas.Edit();
          notas.FieldByName(QStringLiteral("SINC_ESTOQUE")).SetAsString(QStringLiteral("S"));
          notas.Post();
          // One matching file is enough to mark the invoice.
          break;
        }
  } catch (const ENelErro& e) {
    MostraSemPasta(Msg::TituloSincronizando, e.Mensagem());
  }
}
