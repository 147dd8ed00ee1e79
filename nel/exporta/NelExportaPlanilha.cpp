#include "NelExportaPlanilha.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelGravaArquivo.h"
#include "NelRecordSet.h"

namespace {
// Excel's widest column, in characters.
constexpr int kLarguraMaxima = 255;

[[noreturn]] void Falha(lxw_error erro) { throw ENelErro(QString::fromUtf8(lxw_strerror(erro))); }

// The workbook and its formats, closed in every outcome.
class TPlanilha {
 public:
  TPlanilha(const QString& arquivo, const QString& pastaTemporaria, const QString& nomeFolha)
      : FPasta(QFile::encodeName(pastaTemporaria)) {
    lxw_workbook_options opcoes{};
    // Rows go to disk as they are written: a long export keeps a small footprint.
    opcoes.constant_memory = LXW_TRUE;
    opcoes.tmpdir = FPasta.data();
    FLivro = workbook_new_opt(QFile::encodeName(arquivo).constData(), &opcoes);
    if (!FLivro) throw ENelErro(QStringLiteral("libxlsxwriter: workbook_new"));
    Folha = workbook_add_worksheet(FLivro, nomeFolha.toUtf8().constData());
    if (!Folha) throw ENelErro(QStringLiteral("libxlsxwriter: nome de planilha inválido \"%1\"").arg(nomeFolha));
    Data = workbook_add_format(FLivro);
    // Stored as Excel's format code; a Portuguese Excel shows it as "dd/mm/aaaa".
    format_set_num_format(Data, "dd/mm/yyyy");
    Texto = workbook_add_format(FLivro);
    format_set_num_format(Texto, "@");
  }
  ~TPlanilha() {
    if (FLivro) workbook_close(FLivro);
  }
  void Fecha() {
    const lxw_error erro = workbook_close(std::exchange(FLivro, nullptr));
    if (erro != LXW_NO_ERROR) Falha(erro);
  }

  lxw_worksheet* Folha = nullptr;
  lxw_format* Data = nullptr;
  lxw_format* Texto = nullptr;

 private:
  QByteArray FPasta;
  lxw_workbook* FLivro = nullptr;
};

void Confere(lxw_error erro) {
  if (erro != LXW_NO_ERROR) Falha(erro);
}

// A text read as a number with the workstation's decimal separator.
std::optional<double> TextoNumero(const QString& texto) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return {};
  t.replace(Estacao().SeparadorDecimal, QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// Formatted "0.00000" and read back; to_chars and from_chars do it without allocating.
double Arredonda5(double v) {
  char texto[400];
  const auto fim = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed, 5).ptr;
  std::from_chars(texto, fim, v);
  return v;
}

// The characters a number takes in its cell.
qsizetype LarguraNumero(double v) {
  char texto[32];
  return std::to_chars(texto, texto + sizeof texto, v, std::chars_format::general, 15).ptr - texto;
}

bool CampoString(TNelFieldType tipo) { return tipo == ftString || tipo == ftFixedChar || tipo == ftWideString; }

// One cell by its field's kind; returns the width its text needs.
qsizetype EscreveCelula(TPlanilha& p, lxw_row_t linha, lxw_col_t col, const TNelField& campo, const QVariant& valor) {
  const TNelFieldType tipo = campo.DataType();
  if (TipoData(tipo) && tipo != ftTime && !valor.isNull()) {
    // A date field's value is a QDate: no local-time conversion (each one reads the zone file).
    const bool soData = valor.typeId() == QMetaType::QDate;
    const QDate data = soData ? valor.toDate() : valor.toDateTime().date();
    const QTime hora = soData ? QTime(0, 0) : valor.toDateTime().time();
    if (data.isValid() && data > QDate(1899, 12, 30)) {
      lxw_datetime dt{data.year(), data.month(),  data.day(),
                      hora.hour(), hora.minute(), hora.second() + hora.msec() / 1000.0};
      Confere(worksheet_write_datetime(p.Folha, linha, col, &dt, p.Data));
      return 10;
    }
  }
  if (TipoNumerico(tipo) && !valor.isNull()) {
    const double numero = Arredonda5(valor.toDouble());
    Confere(worksheet_write_number(p.Folha, linha, col, numero, nullptr));
    return LarguraNumero(numero);
  }
  const QString texto = valor.isNull() ? QString() : campo.TextoDe(valor);
  if (CampoString(tipo) || (TipoData(tipo) && tipo != ftTime)) {
    // Leading zeros and digit strings stay text; an empty one is a blank cell with the text format.
    Confere(worksheet_write_string(p.Folha, linha, col, texto.toUtf8().constData(), p.Texto));
    return texto.size();
  }
  if (const std::optional<double> numero = TextoNumero(texto)) {
    const double arredondado = Arredonda5(*numero);
    Confere(worksheet_write_number(p.Folha, linha, col, arredondado, nullptr));
    return LarguraNumero(arredondado);
  }
  if (!texto.isEmpty()) Confere(worksheet_write_string(p.Folha, linha, col, texto.toUtf8().constData(), nullptr));
  return texto.size();
}
}  // namespace

QList<TNelColunaExp> ColunasDosCampos(const TNelRecordSet& dados) {
  QList<TNelColunaExp> colunas;
  for (int c = 0; c < dados.FieldCount(); ++c)
    colunas.append({dados.Fields()[c].FieldName(), dados.Fields()[c].DisplayLabel()});
  return colunas;
}

QString NomeFolha(const QString& nomeArquivo) {
  QString nome = QFileInfo(nomeArquivo).fileName().left(31);
  // Characters a sheet name cannot hold (a file name on Linux can).
  for (QChar& c : nome)
    if (QStringLiteral("[]:*?/\\").contains(c)) c = QLatin1Char('_');
  return nome;
}

void EscreveXLSX(TNelRecordSet& dados, const QList<TNelColunaExp>& colunas, const QString& caminho,
                 const QString& nomeFolha, INelProgresso* progresso) {
  std::vector<const TNelField*> campos;
  for (const TNelColunaExp& c : colunas) campos.push_back(&dados.FieldByName(c.Campo));
  // The workbook is made in a private folder and copied whole under the chosen name.
  QTemporaryDir pasta;
  if (!pasta.isValid()) throw ENelErro(pasta.errorString());
  const QString temporario = pasta.filePath(QStringLiteral("exportacao.xlsx"));
  {
    TPlanilha p(temporario, pasta.path(), nomeFolha);
    std::vector<qsizetype> larguras(campos.size(), 0);
    for (size_t c = 0; c < campos.size(); ++c) {
      Confere(worksheet_write_string(p.Folha, 0, c, colunas[c].Titulo.toUtf8().constData(), nullptr));
      larguras[c] = colunas[c].Titulo.size();
    }
    for (int r = 0, n = dados.RecordCount(); r < n; ++r) {
      for (size_t c = 0; c < campos.size(); ++c) {
        const qsizetype largura = EscreveCelula(p, r + 1, c, *campos[c], dados.Valor(r, campos[c]->Index()));
        larguras[c] = std::max(larguras[c], largura);
      }
      AvancaProgresso(progresso, r + 1, n);
    }
    for (size_t c = 0; c < campos.size(); ++c)
      Confere(worksheet_set_column(p.Folha, c, c, std::min<double>(larguras[c] + 2, kLarguraMaxima), nullptr));
    p.Fecha();
  }
  QFile feito(temporario);
  if (!feito.open(QIODevice::ReadOnly)) throw ENelErro(feito.errorString());
  GravaArquivo(caminho, feito.readAll());
}
