/*
 * Shows the event log in a grid and narrows it in memory. Atualiza reads the files into FLinhas
 * and rebuilds the title list, then Filtra turns the controls and the two run marks into a
 * TFiltroRegistro and refills tbRegistro, which feeds the grid. Changing a filter goes straight to
 * Filtra and does not touch the disk. The marks FInicioRodada and FFimRodada outlive changes of
 * kind, title, text or order, but are dropped when a date changes or the refresh button is
 * clicked. Tooltips, row colours and the detail box read their text back from tbRegistro by row
 * number.
 */
#include "TfrmRegistro.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "NelAguarde.h"
#include "NelDBGrid.h"
#include "NelDateEdit.h"
#include "NelDialogoArquivo.h"
#include "NelEstacao.h"
#include "NelLarguraTexto.h"
#include "NelPastas.h"
#include "TDetalheRegistro.h"
#include "TTamanhoCodigos.h"
#include "TVisualizaArquivo.h"

namespace {
// First entry of both combo boxes. FiltroDaTela recognises it by index 0, not by its text, so it
// must stay first.
const QString kTodos = QStringLiteral("Todos");

void Nomeia(QWidget* w, const char* nome) { w->setObjectName(QString::fromLatin1(nome)); }

void CriaCampos(TNelRecordSet& t) {
  auto& d = t.FieldDefs();
  d.Add(QStringLiteral("DATA"), ftString, 10);
  d.Add(QStringLiteral("HORA"), ftString, 8);
  d.Add(QStringLiteral("TITULO"), ftString, 30);
  d.Add(QStringLiteral("TIPO"), ftString, 1);
  d.Add(QStringLiteral("MENSAGEM"), ftString, 4000);
  t.CreateDataSet();
}
}  // namespace

// Builds the controls, then the record set and the grid, and connects the signals last, so that
// filling the combo boxes here does not start Filtra. FLinhas is still empty at the end: the grid
// shows nothing until Atualiza is called.
TfrmRegistro::TfrmRegistro(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRegistro"));
  setWindowTitle(QStringLiteral("Registro"));
  // Closing the window destroys it, so a pointer returned by AbreRegistro must not be used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1000, 560);

  dtRegistroDe = new TNelDateEdit(this);
  dtRegistroAte = new TNelDateEdit(this);
  cbRegistroTipo = new QComboBox(this);
  cbRegistroTipo->addItem(kTodos);
  // The letter stored as item data is what the filter compares, while the label is only for the
  // operator: choosing "Erro" filters by "E".
  cbRegistroTipo->addItem(QStringLiteral("Informação"), QStringLiteral("I"));
  cbRegistroTipo->addItem(QStringLiteral("Erro"), QStringLiteral("E"));
  cbRegistroTitulo = new QComboBox(this);
  cbRegistroTitulo->setMinimumWidth(160);
  edtRegistroTexto = new QLineEdit(this);
  edtRegistroPedido = new QLineEdit(this);
  LarguraParaDigitos(edtRegistroPedido, TamanhoCodigo::Pedido);
  btnRegistroAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
  btnRegistroArquivo = new QPushButton(QStringLiteral("Abrir arquivo..."), this);
  NelDBGridRegistro = new TNelDBGrid(this);
  lblRegistroLinhas = new QLabel(this);
  for (const auto& [w, nome] :
       std::initializer_list<std::pair<QWidget*, const char*>>{{dtRegistroDe, "dtRegistroDe"},
                                                               {dtRegistroAte, "dtRegistroAte"},
                                                               {cbRegistroTipo, "cbRegistroTipo"},
                                                               {cbRegistroTitulo, "cbRegistroTitulo"},
                                                               {edtRegistroTexto, "edtRegistroTexto"},
                                                               {edtRegistroPedido, "edtRegistroPedido"},
                                                               {btnRegistroAtualizar, "btnRegistroAtualizar"},
                                                               {btnRegistroArquivo, "btnRegistroArquivo"},
                                                               {NelDBGridRegistro, "NelDBGridRegistro"},
                                                               {lblRegistroLinhas, "lblRegistroLinhas"}})
    Nomeia(w, nome);

  auto* filtros = new QHBoxLayout;
  auto rotulo = [&](const QString& texto, QWidget* campo) {
    filtros->addWidget(new QLabel(texto, this));
    filtros->addWidget(campo);
  };
  rotulo(QStringLiteral("De"), dtRegistroDe);
  rotulo(QStringLiteral("Até"), dtRegistroAte);
  rotulo(QStringLiteral("Tipo"), cbRegistroTipo);
  rotulo(QStringLiteral("Título"), cbRegistroTitulo);
  rotulo(QStringLiteral("Texto"), edtRegistroTexto);
  rotulo(QStringLiteral("Pedido"), edtRegistroPedido);
  // The buttons under the grid, beside the count: on the filters' row they left the free text
  // a few pixels and pushed the box past a 1024-pixel screen.
  edtRegistroTexto->setMinimumWidth(140);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(lblRegistroLinhas, 1);
  rodape->addWidget(btnRegistroAtualizar);
  rodape->addWidget(btnRegistroArquivo);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filtros);
  layout->addWidget(NelDBGridRegistro, 1);
  layout->addLayout(rodape);

  tbRegistro.SetName(QStringLiteral("tbRegistro"));
  CriaCampos(tbRegistro);
  for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
           {"DATA", "Data"}, {"HORA", "Hora"}, {"TITULO", "Título"}, {"TIPO", "Tipo"}, {"MENSAGEM", "Mensagem"}})
    NelDBGridRegistro->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))->SetReadOnly(true);
  NelDBGridRegistro->SetDataSet(&tbRegistro);
  NelDBGridRegistro->horizontalHeader()->setStretchLastSection(true);
  // Errors in red, so that a failure stands out among a day of lines.
  NelDBGridRegistro->OnDrawColumnCell = [this](TNelDBGrid*, const QRect&, int, TNelColumn*, TNelCelula& celula) {
    // The row is tested first because Campo needs a real row of tbRegistro; a negative one is not
    // looked up.
    if (celula.Linha >= 0 && Campo(celula.Linha, "TIPO") == QLatin1String("E")) celula.Texto = QColor(0xc0, 0, 0);
  };
  // The whole message: on hover, and in a box of its own on a double click.
  NelDBGridRegistro->viewport()->installEventFilter(this);

  // The dates go through DatasMudaram, which forgets the run's marks. The other filters call
  // Filtra directly, so the operator can search by text or order inside a run.
  connect(dtRegistroDe, &QLineEdit::textChanged, this, &TfrmRegistro::DatasMudaram);
  connect(dtRegistroAte, &QLineEdit::textChanged, this, &TfrmRegistro::DatasMudaram);
  connect(cbRegistroTipo, &QComboBox::currentIndexChanged, this, &TfrmRegistro::Filtra);
  connect(cbRegistroTitulo, &QComboBox::currentIndexChanged, this, &TfrmRegistro::Filtra);
  connect(edtRegistroTexto, &QLineEdit::textChanged, this, &TfrmRegistro::Filtra);
  connect(edtRegistroPedido, &QLineEdit::textChanged, this, &TfrmRegistro::Filtra);
  // A run's lines are a view of the day: "Atualizar" reads the files again and shows the whole of it.
  connect(btnRegistroAtualizar, &QPushButton::clicked, this, [this] {
    // Cleared before Atualiza, because Atualiza ends in Filtra, which already uses the marks.
    FInicioRodada = FFimRodada = TMarcaRegistro();
    Atualiza();
  });
  // A partner file (a downloaded return file, one moved to "Retorno") as the operator's layout reads it.
  connect(btnRegistroArquivo, &QPushButton::clicked, this, [this] {
    const QString caminho =
        DialogoArquivo().Abrir({QStringLiteral("Abrir arquivo do armazém"),
                                CaminhoNaHome(QStringLiteral("Retorno")),
                                QString(),
                                {QStringLiteral("Arquivos texto (*.txt)"), QStringLiteral("Todos (*)")}});
    if (!caminho.isEmpty()) AbreVisualizacao(this, caminho);
  });
}

// tbRegistro is a member and dies before the base class deletes the child widgets. Without
// detaching it here, the grid would outlive the record set it points to.
TfrmRegistro::~TfrmRegistro() { NelDBGridRegistro->SetDataSet(nullptr); }

// Works on the lines already in FLinhas, so Atualiza must have run before. The date fields take
// the days of the marks, and the marks then narrow the result further: a run from 23:50 to 00:10
// sets two different days but keeps only those twenty minutes.
void TfrmRegistro::MostraRodada(const TMarcaRegistro& inicio, const TMarcaRegistro& fim) {
  {
    // Without the blockers each setText would run DatasMudaram, filtering once with the new first
    // date and the old last one.
    const QSignalBlocker a(dtRegistroDe), b(dtRegistroAte);
    dtRegistroDe->setText(DataParaTexto(inicio.Dia));
    dtRegistroAte->setText(DataParaTexto(fim.Dia));
  }
  FInicioRodada = inicio;
  FFimRodada = fim;
  Filtra();
}

void TfrmRegistro::DatasMudaram() {
  FInicioRodada = FFimRodada = TMarcaRegistro();
  Filtra();
}

void TfrmRegistro::Atualiza() {
  // The only place that loads FLinhas; Filtra works from this copy.
  FLinhas = LeRegistro(PastaRegistro());
  // The titles found, for the choice; the one chosen stays when still there.
  const QString escolhido = cbRegistroTitulo->currentText();
  QStringList titulos;
  for (const TLinhaRegistro& l : FLinhas)
    if (!l.Titulo.isEmpty() && !titulos.contains(l.Titulo)) titulos << l.Titulo;
  titulos.sort(Qt::CaseInsensitive);
  {
    // Clearing and refilling the box changes its index, and each change would otherwise run Filtra
    // on a passing choice. One call at the end does the work.
    const QSignalBlocker bloqueio(cbRegistroTitulo);
    cbRegistroTitulo->clear();
    cbRegistroTitulo->addItem(kTodos);
    cbRegistroTitulo->addItems(titulos);
    // findText gives -1 when the former title is gone, or on the first call, when the box was
    // empty; qMax turns that into 0, the entry for all titles.
    cbRegistroTitulo->setCurrentIndex(qMax(0, cbRegistroTitulo->findText(escolhido)));
  }
  Filtra();
}

TFiltroRegistro TfrmRegistro::FiltroDaTela() const {
  TFiltroRegistro f;
  // Both days count in full: the same day in both fields covers it from its first moment to its
  // last.
  f.De = TextoParaData(dtRegistroDe->text()).startOfDay();
  f.Ate = TextoParaData(dtRegistroAte->text()).endOfDay();
  f.Desde = FInicioRodada;
  f.Antes = FFimRodada;
  // At index 0 the field keeps its default value, so no kind is asked for; the title below follows
  // the same rule.
  if (cbRegistroTipo->currentIndex() > 0) f.Tipo = cbRegistroTipo->currentData().toString();
  if (cbRegistroTitulo->currentIndex() > 0) f.Titulo = cbRegistroTitulo->currentText();
  f.Texto = edtRegistroTexto->text();
  f.Pedido = edtRegistroPedido->text();
  return f;
}

// Replaces the whole content of tbRegistro with the lines that pass the filter, in the order
// FiltraRegistro returns them.
void TfrmRegistro::Filtra() {
  const QList<TLinhaRegistro> linhas = FiltraRegistro(FLinhas, FiltroDaTela());
  {
    // The inner block limits the life of this object to the refill: it is destroyed before First
    // is called.
    TNelAguarde aguarde(tbRegistro, TNelAguarde::SemCursor);
    tbRegistro.EmptyDataSet();
    // The fields are looked up by name once, outside the loop, and these references then serve
    // every row.
    TNelField& data = tbRegistro.FieldByName(QStringLiteral("DATA"));
    TNelField& hora = tbRegistro.FieldByName(QStringLiteral("HORA"));
    TNelField& titulo = tbRegistro.FieldByName(QStringLiteral("TITULO"));
    TNelField& tipo = tbRegistro.FieldByName(QStringLiteral("TIPO"));
    TNelField& mensagem = tbRegistro.FieldByName(QStringLiteral("MENSAGEM"));
    for (const TLinhaRegistro& l : linhas) {
      tbRegistro.Append();
      data.SetAsString(DataParaTexto(l.Momento.date()));
      hora.SetAsString(HoraParaTexto(l.Momento.time()));
      titulo.SetAsString(l.Titulo);
      tipo.SetAsString(l.Tipo);
      mensagem.SetAsString(l.Mensagem);
      tbRegistro.Post();
    }
  }
  // Appending leaves the record set on the last line added; this brings it back to the top.
  tbRegistro.First();
  lblRegistroLinhas->setText(linhas.size() == 1 ? QStringLiteral("1 linha")
                                                : QStringLiteral("%1 linhas").arg(linhas.size()));
}

// Reads by row number and not through the current record. Callers pass grid rows unchanged, so the
// grid must show the rows in the order of tbRegistro.
QString TfrmRegistro::Campo(int linha, const char* campo) const {
  return tbRegistro.Valor(linha, tbRegistro.FieldByName(QString::fromLatin1(campo)).Index()).toString();
}

// Builds the heading from the row's fields; a kind other than "E" is shown as "Informação". The
// texts go in through a single arg call, so a "%1" inside a title is not taken for a placeholder.
// The box is shown without blocking and has this window as parent.
TDetalheRegistro* TfrmRegistro::MostraDetalhe(int linha) {
  const QString cabecalho =
      QStringLiteral("%1 %2   %3   %4")
          .arg(Campo(linha, "DATA"), Campo(linha, "HORA"),
               Campo(linha, "TIPO") == QLatin1String("E") ? QStringLiteral("Erro") : QStringLiteral("Informação"),
               Campo(linha, "TITULO"));
  auto* detalhe = new TDetalheRegistro(this, cabecalho, Campo(linha, "MENSAGEM"));
  detalhe->show();
  return detalhe;
}

// Event positions are relative to the viewport, which is what indexAt expects; that is why the
// filter sits there and not on the grid itself.
bool TfrmRegistro::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == NelDBGridRegistro->viewport()) {
    if (evento->type() == QEvent::ToolTip) {
      auto* ajuda = static_cast<QHelpEvent*>(evento);
      const QModelIndex indice = NelDBGridRegistro->indexAt(ajuda->pos());
      if (indice.isValid())
        QToolTip::showText(ajuda->globalPos(), Campo(indice.row(), "MENSAGEM"), NelDBGridRegistro->viewport(),
                           NelDBGridRegistro->visualRect(indice));
      else
        QToolTip::hideText();
      // Handled even away from a row, so the grid does not add a tooltip of its own.
      return true;
    }
    if (evento->type() == QEvent::MouseButtonDblClick) {
      auto* clique = static_cast<QMouseEvent*>(evento);
      const QModelIndex indice = NelDBGridRegistro->indexAt(clique->position().toPoint());
      // Another button, or a double click below the last row, falls through to the base class.
      if (clique->button() == Qt::LeftButton && indice.isValid()) {
        MostraDetalhe(indice.row());
        return true;
      }
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

// Atualiza comes first because MostraRodada only filters what was read. Both marks must be valid;
// with the default ones the window opens with no run selected.
TfrmRegistro* AbreRegistro(QWidget* pai, const TMarcaRegistro& inicio, const TMarcaRegistro& fim) {
  auto* registro = new TfrmRegistro(pai);
  registro->Atualiza();
  if (inicio.Valida() && fim.Valida()) registro->MostraRodada(inicio, fim);
  registro->show();
  return registro;
}
