// The five "Gravar" operations: the outbound files below Gerados/, in the
// workstation's code page with CR LF. Each file is written whole under a
// temporary name and renamed into place (the many of one run as a batch,
// flushed to disk once), so a failure leaves the files already complete and
// never a partial one.
#include <QDir>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <functional>

#include "NelAguarde.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelGravaArquivo.h"
#include "NelLoteArquivos.h"
#include "NelPastas.h"
#include "NelRecordSet.h"
#include "NelRelogio.h"
#include "NelSqlTexto.h"
#include "TNomeArquivoArmazem.h"
#include "untCorpEM.h"
#include "untCorpEMMensagens.h"
#include "untCorpEMRegistros.h"
#include "untCorpEMRetorno.h"
#include "untFuncoes.h"

namespace {
struct TTextosGeracao {
  QString Titulo;
  QString TituloSemSelecao;
  QString Inicio;
  QString Vazio;
  QString Fim;
  QString Sucesso;
  std::function<QString(const QString& erro)> ErroLog;
  std::function<QString(const QString& erro)> ErroMensagem;
};

void Log(const QString& texto, const QString& titulo, const char* tipo) {
  RegistraLog(texto, titulo, QString::fromLatin1(tipo));
}

// A name taken from the ERP becomes a file name only when it stays in its
// folder and reads back as the same document: sending takes no other name.
QString NomeSeguro(const QString& nome, TTipoArquivo tipo) {
  if (!NomeLocalSeguro(nome) || !NomeArquivoArmazem::DocumentoDoNome(tipo, nome))
    throw ENelErro(ArmazemMsg::NomeInvalido(nome));
  return nome;
}

// One file per group of consecutive rows with the same key, written as one
// batch: the files are put in place (durably) when the walk ends, or up to
// the failure that stopped it. The log line of each file in place is written
// with the others when the run ends, also when it ends in an error.
class TArquivosPorGrupo {
 public:
  TArquivosPorGrupo(QString pasta, QString titulo, TGeracaoArquivos& resultado, TTipoArquivo tipo)
      : FPasta(std::move(pasta)), FTitulo(std::move(titulo)), FResultado(resultado), FTipo(tipo) {}
  ~TArquivosPorGrupo() {
    if (!FTerminado) {
      try {
        FLote.Conclui();
      } catch (const ENelErro&) {
        // The error that stopped the walk is the one reported.
      }
      Relata();
    }
    RegistraLogs(FLinhasLog, FTitulo, QStringLiteral("I"));
  }

  // Starts the group's file when the key changes; false while it stays.
  bool MudaGrupo(const QString& chave) {
    if (FAberto && chave == FChave) return false;
    FechaGrupo();
    FChave = chave;
    FAberto = true;
    return true;
  }
  void Abre(const QString& nome, const QString& linhaLog) {
    FNome = NomeSeguro(nome, FTipo);
    FLinhaLog = linhaLog;
  }
  // The bytes of the group's file, where its records are appended.
  QByteArray& Texto() { return FTexto; }
  // Puts every file in place (a file with the same name is replaced).
  void Termina() {
    FechaGrupo();
    FTerminado = true;
    const auto relata = qScopeGuard([&] { Relata(); });
    FLote.Conclui();
  }

 private:
  void FechaGrupo() {
    if (FNome.isEmpty()) return;
    // The batch keeps the bytes until they are written; the next file, about
    // as long, starts in a buffer of its own.
    const qsizetype capacidade = FTexto.capacity();
    FLote.Grava(FPasta + FNome, std::exchange(FTexto, QByteArray()));
    FTexto.reserve(capacidade);
    FNome.clear();
    FLinhasPendentes << FLinhaLog;
  }
  // The files in place, with their log lines.
  void Relata() {
    FResultado.Arquivos << FLote.Colocados();
    FLinhasLog << FLinhasPendentes.mid(0, FLote.Colocados().size());
  }

  QString FPasta;
  QString FTitulo;
  TGeracaoArquivos& FResultado;
  TTipoArquivo FTipo;
  TNelLoteArquivos FLote;
  QString FChave;
  bool FAberto = false;
  bool FTerminado = false;
  QString FNome;
  QString FLinhaLog;
  QByteArray FTexto;
  QStringList FLinhasPendentes;
  QStringList FLinhasLog;
};

// No row to show: closed, or none among the rows the caller shows (its filter on).
bool SemLinhas(TNelRecordSet& dados) {
  if (!dados.Active()) return true;
  TNelClientDataSet visiveis;
  visiveis.CloneCursor(dados, false);
  return visiveis.IsEmpty();
}

// The frame the five operations share: start line, folder, empty set, no
// row marked, the files, the end line and the messages.
TGeracaoArquivos Gera(const TTextosGeracao& textos, const TLinhasMarcadas& marcadas, const QString& pasta,
                      const std::function<void(TGeracaoArquivos&)>& produz) {
  TGeracaoArquivos resultado;
  Log(textos.Inicio, textos.Titulo, "I");
  if (!QDir().mkpath(pasta)) {
    resultado.Erro = true;
    return resultado;
  }
  try {
    if (SemLinhas(marcadas.Dados)) {
      Log(textos.Vazio, textos.Titulo, "E");
      MessageDlg(ArmazemMsg::NenhumRegistro, ArmazemMsg::TituloCaixa);
      resultado.Erro = true;
      return resultado;
    }
    if (marcadas.Linhas.isEmpty()) {
      Log(ArmazemMsg::NenhumSelecionado, textos.TituloSemSelecao, "E");
      MessageDlg(ArmazemMsg::NenhumSelecionado, ArmazemMsg::TituloCaixa);
      resultado.Erro = true;
      return resultado;
    }
    produz(resultado);
    if (!textos.Fim.isEmpty()) Log(textos.Fim, textos.Titulo, "I");
    MessageDlg(textos.Sucesso, ArmazemMsg::TituloCaixa);
  } catch (const ENelErro& e) {
    Log(textos.ErroLog(e.Mensagem()), textos.Titulo, "E");
    MessageDlg(textos.ErroMensagem(e.Mensagem()), ArmazemMsg::TituloCaixa);
    resultado.Erro = true;
  }
  return resultado;
}

// The engine's own cursor over all the rows of the caller's set.
class TCursorProprio {
 public:
  explicit TCursorProprio(TNelRecordSet& dados) { FCursor.CloneCursor(dados, true); }
  TNelRecordSet& operator*() { return FCursor; }
  TNelRecordSet* operator->() { return &FCursor; }

 private:
  TNelClientDataSet FCursor;
};

// Walks the marked rows in the given order, one file per group key.
void PercorreMarcadas(TNelRecordSet& cursor, const QList<TNelBookmark>& linhas, TArquivosPorGrupo& arquivos,
                      const std::function<QString()>& chave, const std::function<void(bool novo)>& registro) {
  for (TNelBookmark linha : linhas) {
    cursor.GotoBookmark(linha);
    registro(arquivos.MudaGrupo(chave()));
  }
  arquivos.Termina();
}

QString Pasta(const char* relativo) { return CaminhoNaHome(QString::fromLatin1(relativo)); }
const TNelField& Campo(const TNelRecordSet& t, const char* nome) { return t.FieldByName(QString::fromLatin1(nome)); }
}  // namespace

TGeracaoArquivos TCorpEM::GeraArquivoMercadoria(const TLinhasMarcadas& mercadorias) {
  const QString titulo = QStringLiteral("Mercadoria");
  const QString erro = QStringLiteral("Não foi possível gerar o arquivo de mercadorias.");
  const TTextosGeracao textos{titulo,
                              titulo,
                              QStringLiteral("Iniciando a geração dos arquivos de mercadorias."),
                              ArmazemMsg::NenhumRegistro,
                              QString(),
                              ArmazemMsg::Sucesso,
                              [erro](const QString& e) { return erro + e; },
                              [erro](const QString&) { return erro; }};
  const QString pasta = Pasta("Gerados/Mercadorias/");
  return Gera(textos, mercadorias, pasta, [&](TGeracaoArquivos& resultado) {
    QByteArray texto;
    {
      TCursorProprio cursor(mercadorias.Dados);
      const TCamposMercadoria campos(*cursor);
      for (TNelBookmark linha : mercadorias.Linhas) {
        cursor->GotoBookmark(linha);
        RegistroMercadoria(campos, texto);
      }
    }
    GravaArquivo(pasta + NomeArquivoArmazem::Mercadorias, texto);
    resultado.Arquivos << pasta + NomeArquivoArmazem::Mercadorias;
    Log(QStringLiteral("Gerado o arquivo de mercadorias.txt na pasta Gerados\\Mercadorias"), titulo, "I");
  });
}

TGeracaoArquivos TCorpEM::GeraArquivoNotaFiscaisCompra(const TLinhasMarcadas& itens) {
  const QString titulo = QStringLiteral("Nota Fiscal de Compra");
  const QString erro = QStringLiteral("Não foi possível gerar o arquivo de notas fiscais de compra. ");
  const TTextosGeracao textos{titulo,
                              titulo,
                              QStringLiteral("Iniciando a geração dos arquivos de Nota Fiscais de Compra"),
                              ArmazemMsg::NenhumRegistro,
                              QStringLiteral("Fim da geração dos arquivos de Notas Fiscais de Compras."),
                              ArmazemMsg::SucessoBranco,
                              [erro](const QString& e) { return erro + e; },
                              [erro](const QString& e) { return erro + e; }};
  const QString pasta = Pasta("Gerados/Nota_entra/");
  return Gera(textos, itens, pasta, [&](TGeracaoArquivos& resultado) {
    TArquivosPorGrupo arquivos(pasta, titulo, resultado, tpANotaFiscalCompra);
    // The marked items, by invoice, series, supplier and product.
    TCursorProprio cursor(itens.Dados);
    cursor->SetIndexFieldNames(OrdemItensNotaCompra);
    const QSet<TNelBookmark> marcadas(itens.Linhas.cbegin(), itens.Linhas.cend());
    QList<TNelBookmark> linhas;
    for (cursor->First(); !cursor->Eof(); cursor->Next())
      if (marcadas.contains(cursor->GetBookmark())) linhas << cursor->GetBookmark();
    const QString hoje = Agora().date().toString(QStringLiteral("ddMMyyyy"));
    const TCamposNotaCompra campos(*cursor);
    const TNelField& credor = Campo(*cursor, "CREDOR");
    const TNelField& ordem = Campo(*cursor, "ORDEM_COMPRA");
    QString ordemCompra;
    PercorreMarcadas(
        *cursor, linhas, arquivos,
        [&] { return campos.Nota.AsString() + QChar(0) + campos.Serie.AsString() + QChar(0) + credor.AsString(); },
        [&](bool novo) {
          if (novo) {
            ordemCompra = ordem.AsString();
            const QString nome = NomeArquivoArmazem::DaNotaCompra({campos.Nota.AsString(), hoje, ordemCompra});
            arquivos.Abre(nome,
                          QStringLiteral("Gerado arquivo ") + nome + QStringLiteral(" na pasta Gerados\\Nota_entra"));
          }
          RegistroNotaCompra(campos, ordemCompra, arquivos.Texto());
        });
  });
}

TGeracaoArquivos TCorpEM::GeraArquivoPedido(const TLinhasMarcadas& pedidos, TNelRecordSet& oDataSetItens) {
  const QString titulo = QStringLiteral("Pedidos");
  const QString erro = QStringLiteral("Não foi possível gerar o arquivo dos pedidos. ");
  const TTextosGeracao textos{titulo,
                              titulo,
                              QStringLiteral("Iniciando a geração do arquivo dos pedidos."),
                              ArmazemMsg::NenhumRegistroEncotrado,
                              QStringLiteral("Fim da geração dos arquivos dos pedidos."),
                              ArmazemMsg::Sucesso,
                              [erro](const QString& e) { return erro + e; },
                              [erro](const QString& e) { return erro + e; }};
  const QString pasta = Pasta("Gerados/Pedidos/");
  return Gera(textos, pedidos, pasta, [&](TGeracaoArquivos& resultado) {
    // The items of each order, in the item set's order, found once instead
    // of filtering the whole set for every order.
    TNelClientDataSet todos;
    todos.CloneCursor(oDataSetItens, true);
    const int campoNumero = todos.FieldByName(QStringLiteral("NUMERO")).Index();
    QHash<QString, QList<int>> itensDoPedido;
    itensDoPedido.reserve(todos.RecordCount());
    for (int i = 0; i < todos.RecordCount(); ++i) itensDoPedido[todos.Valor(i, campoNumero).toString()] << i + 1;
    TCursorProprio cursor(pedidos.Dados);
    const TCamposCabecalhoPedido cabecalho(*cursor);
    const TCamposItemPedido item(todos);
    TArquivosPorGrupo arquivos(pasta, titulo, resultado, tpAPedidos);
    QString numero;
    PercorreMarcadas(
        *cursor, pedidos.Linhas, arquivos, [&] { return cabecalho.Numero.AsString(); },
        [&](bool novo) {
          if (novo) {
            numero = cabecalho.Numero.AsString();
            arquivos.Abre(
                NomeArquivoArmazem::DoPedido(numero),
                QStringLiteral("Arquivo ") + numero + QStringLiteral(".txt gerado na pasta Gerados\\Pedidos"));
          }
          RegistroCabecalhoPedido(cabecalho, arquivos.Texto());
          for (int linhaItem : itensDoPedido.value(numero)) {
            todos.SetRecNo(linhaItem);
            RegistroItemPedido(item, arquivos.Texto());
          }
        });
  });
}

TGeracaoArquivos TCorpEM::GeraArquivoPedidoCanc(const TLinhasMarcadas& pedidos) {
  const QString titulo = QStringLiteral("Pedido Cancelado");
  const TTextosGeracao textos{
      titulo,
      titulo,
      QStringLiteral("Iniciando geração do arquivo de pedidos cancelados."),
      ArmazemMsg::NenhumRegistro,
      QStringLiteral("Fim da geração dos arquivos dos pedidos cancelados."),
      ArmazemMsg::SucessoBranco,
      [](const QString&) { return QStringLiteral("Não foi possível gerar o arquivo de cancelamento do pedido."); },
      [](const QString& e) {
        return QStringLiteral("Não foi possível gerar o arquivo de cancelamento do pedido") + e;
      }};
  const QString pasta = Pasta("Gerados/Cancelados/");
  return Gera(textos, pedidos, pasta, [&](TGeracaoArquivos& resultado) {
    TArquivosPorGrupo arquivos(pasta, titulo, resultado, tpAPedidoCancelado);
    TCursorProprio cursor(pedidos.Dados);
    const TNelField& campoNumero = Campo(*cursor, "NUMERO");
    PercorreMarcadas(
        *cursor, pedidos.Linhas, arquivos, [&] { return campoNumero.AsString(); },
        [&](bool novo) {
          const QString numero = campoNumero.AsString();
          if (novo)
            arquivos.Abre(NomeArquivoArmazem::DoCancelamento(numero),
                          QStringLiteral("Gerado arquivo cancelamentopedido_") + numero +
                              QStringLiteral(".txt na pasta Gerados\\Cancelados"));
          RegistroCancelamento(numero, Agora(), arquivos.Texto());
        });
  });
}

TGeracaoArquivos TCorpEM::GeraArquivoNotasSaida(const TLinhasMarcadas& notas) {
  const QString titulo = QStringLiteral("NotaSaida");
  const QString erro = QStringLiteral("Não foi possível gerar o arquivo das notas. ");
  const TTextosGeracao textos{titulo,
                              QStringLiteral("Notas de Saida"),
                              QStringLiteral("Iniciando a geração do arquivo das notas."),
                              ArmazemMsg::NenhumRegistroEncotrado,
                              QStringLiteral("Fim da geração dos arquivos das notas."),
                              ArmazemMsg::Sucesso,
                              [erro](const QString& e) { return erro + e; },
                              [erro](const QString& e) { return erro + e; }};
  const QString pasta = Pasta("Gerados/Notas/");
  return Gera(textos, notas, pasta, [&](TGeracaoArquivos& resultado) {
    TArquivosPorGrupo arquivos(pasta, titulo, resultado, tpANotas);
    TCursorProprio cursor(notas.Dados);
    const TCamposNotaSaida campos(*cursor);
    PercorreMarcadas(
        *cursor, notas.Linhas, arquivos, [&] { return campos.Numero.AsString(); },
        [&](bool novo) {
          const QString numero = campos.Numero.AsString();
          if (novo)
            arquivos.Abre(NomeArquivoArmazem::DaNotaSaida(numero),
                          QStringLiteral("Arquivo ") + numero + QStringLiteral(".txt gerado na pasta Gerados\\Notas"));
          RegistroNotaSaida(campos, arquivos.Texto());
        });
  });
}
