// The column layout: hiding and showing columns from the menu, and the
// user's layout row (visible fields in display order) written and read back.
#include <QHeaderView>

#include "NelDBGrid.h"
#include "NelExcecao.h"
#include "NelNomesTabelas.h"
#include "NelQuery.h"
#include "NelSqlTexto.h"
#include "NelUsuarioErp.h"

namespace {
constexpr int kTamanhoValor = 1024;  // the width of OPCOES_USUARIO.VALOR

void DefineLinhas(TNelQuery& q, const QStringList& linhas) {
  q.Close();
  q.SQL().Clear();
  for (const QString& linha : linhas) q.SQL().Add(linha);
}
}  // namespace

QString TNelDBGrid::ClasseTela() const { return QString::fromLatin1(window()->metaObject()->className()); }

void TNelDBGrid::MoveColuna(int coluna, int posicao) {
  QHeaderView* titulos = horizontalHeader();
  const int de = titulos->visualIndex(coluna);
  posicao = qMin(posicao, titulos->count() - 1);
  if (de < 0 || posicao < 0 || de == posicao) return;
  // Not a drag by the operator: the caller saves the layout once.
  FMovendoColunas = true;
  titulos->moveSection(de, posicao);
  FMovendoColunas = false;
}

void TNelDBGrid::OcultarColuna() {
  TNelColumn* coluna = Column(iColumnIndex);
  if (!coluna) return;
  coluna->SetVisible(false);
  MoveColuna(iColumnIndex, FColunas.size() - 1);
  GravaOpcoesNaTela();
}

void TNelDBGrid::ExibirColuna(int tag) {
  QHeaderView* titulos = horizontalHeader();
  // Shown columns go where the pressed column stands, in their order; without
  // a pressed column yet they keep their places.
  const int destino = Column(iColumnIndex) ? titulos->visualIndex(iColumnIndex) : -1;
  QList<TNelColumn*> mostrar;
  if (tag == kTagTodas) {
    for (int v = 0; v < titulos->count(); ++v)
      if (TNelColumn* c = Column(titulos->logicalIndex(v)); c && !c->Visible()) mostrar << c;
  } else if (TNelColumn* c = Column(tag)) {
    mostrar << c;
  }
  for (int n = 0; n < mostrar.size(); ++n) {
    mostrar[n]->SetVisible(true);
    if (destino >= 0) MoveColuna(mostrar[n]->Index(), destino + n);
  }
  GravaOpcoesNaTela();
}

void TNelDBGrid::GravaOpcoesNaTela() {
  // The change is on screen already; a failure to store it is reported.
  try {
    GravaOpcoesUsuario();
  } catch (const ENelErro& e) {
    MostraErro(e);
  }
}

QString TNelDBGrid::ResolveTabela(const QString& sTexto) {
  // Read at every call: the layout follows ARQLOCAL as it is when it is written.
  const TNomesTabelas nomes(QString(), TNomesTabelas::CarregaArqLocal(vBase));
  return nomes.TrocaMarcadores(sTexto, TNomesTabelas::Nada);
}

void TNelDBGrid::GravaOpcoesUsuario() {
  const QString sUsuario = UsuarioErp();
  if (!vBase || sUsuario.isEmpty()) return;
  const QString sTabela = ResolveTabela(QStringLiteral("{OPCOES_USUARIO}")).trimmed();
  if (sTabela.isEmpty()) return;
  QString sValor;
  QHeaderView* titulos = horizontalHeader();
  for (int v = 0; v < titulos->count(); ++v)
    if (TNelColumn* c = Column(titulos->logicalIndex(v)); c && c->Visible()) sValor += c->FieldName() + ',';
  const QString sTela = QuotedStr(ClasseTela());
  const QString sUsu = QuotedStr(sUsuario);
  const QString sGrade = QuotedStr(objectName());
  const QList<QStringList> comandos = {
      {"DELETE FROM " + sTabela, "WHERE TELA     = " + sTela, "AND USUARIO    = " + sUsu, "AND COMPONENTE = " + sGrade},
      {"INSERT INTO " + sTabela + " (TELA, USUARIO, COMPONENTE, VALOR) VALUES ( ", sTela + ',', sUsu + ',',
       sGrade + ',', QuotedStr(sValor.left(kTamanhoValor)) + ')'},
      {QStringLiteral("COMMIT")}};
  TNelQuery q;
  q.SetDatabase(vBase);
  for (const QStringList& linhas : comandos) {
    DefineLinhas(q, linhas);
    q.ExecSQL();
  }
}

void TNelDBGrid::AplicaOpcoesUsuario() {
  const QString sUsuario = UsuarioErp();
  if (!vBase || sUsuario.isEmpty() || FColunas.isEmpty()) return;
  const QString sTabela = ResolveTabela(QStringLiteral("{OPCOES_USUARIO}")).trimmed();
  if (sTabela.isEmpty()) return;
  TNelQuery q;
  q.SetDatabase(vBase);
  DefineLinhas(q, {"SELECT VALOR FROM " + sTabela, "WHERE TELA = " + QuotedStr(ClasseTela()),
                   "AND USUARIO = " + QuotedStr(sUsuario), "AND COMPONENTE = " + QuotedStr(objectName())});
  q.Open();
  const QString sValor = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("VALOR")).AsString();
  q.Close();
  QList<TNelColumn*> mostradas;
  for (const QString& campo : sValor.split(QLatin1Char(','), Qt::SkipEmptyParts))
    for (TNelColumn* c : FColunas)
      if (!mostradas.contains(c) && c->FieldName().compare(campo.trimmed(), Qt::CaseInsensitive) == 0) {
        mostradas << c;
        break;
      }
  // A row naming none of today's fields would leave an empty grid: it is ignored.
  if (mostradas.isEmpty()) return;
  for (int n = 0; n < mostradas.size(); ++n) {
    mostradas[n]->SetVisible(true);
    MoveColuna(mostradas[n]->Index(), n);
  }
  for (TNelColumn* c : FColunas)
    if (!mostradas.contains(c)) c->SetVisible(false);
}
