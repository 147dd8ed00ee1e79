/*
 * Reads a file, has it inspected and shows its text with a ruler, highlights and hover tips, all
 * three drawn from the one result kept in FInspecao. Mostra replaces that result before it sets
 * the text, because setting the text can move the cursor and so call AtualizaRegua. Lines and
 * columns count from 1 in the inspection but from 0 in the text document, hence the +1 and -1
 * wherever the two meet.
 */
#include "TVisualizaArquivo.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include "NelExcecao.h"
#include "TLeituraLimitada.h"
#include "TRotuloElidido.h"
#include "untCorpEM.h"
#include "untCorpEMRetornoComum.h"

namespace {
const QColor kMarcado(255, 200, 200);

// The ruler over the text: as long as a record, so it asks for no width of
// its own (a record of 500 characters would widen the whole window) and is
// painted shifted with the text when the text scrolls sideways.
class TRegua : public QLabel {
 public:
  explicit TRegua(QPlainTextEdit* texto, QWidget* parent) : QLabel(parent), FTexto(texto) {
    // The painted offset depends on the scroll bar's value, so each sideways scroll needs a
    // repaint of the ruler.
    connect(texto->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
  }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  // The viewport's corner is mapped to this label's parent and the label's own position taken off,
  // so the text edit must lie inside that same parent. With both at the same left edge, a viewport
  // 1 pixel in, a document margin of 4 and a scroll of 30, x is 1 + 4 - 30 = -25.
  void paintEvent(QPaintEvent*) override {
    // Where the text edit draws a line's first character, in this label's coordinates.
    const int x = FTexto->mapTo(parentWidget(), FTexto->viewport()->pos()).x() - pos().x() +
                  int(FTexto->document()->documentMargin()) - FTexto->horizontalScrollBar()->value();
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(QRect(x, 0, fontMetrics().horizontalAdvance(text()) + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
  }

 private:
  QPlainTextEdit* FTexto;
};
}  // namespace

TVisualizaArquivo::TVisualizaArquivo(QWidget* parent) : QWidget(parent) {
  const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FTexto = new QPlainTextEdit(this);
  FRegua = new TRegua(FTexto, this);
  FRegua->setObjectName(QStringLiteral("lbRegua"));
  FRegua->setFont(fixa);
  FRegua->setTextFormat(Qt::PlainText);
  FTexto->setObjectName(QStringLiteral("edtArquivo"));
  FTexto->setFont(fixa);
  FTexto->setReadOnly(true);
  FTexto->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tooltip events over the text arrive at the viewport and not at the edit itself, so the filter
  // has to sit there.
  FTexto->viewport()->installEventFilter(this);
  FResumo = new TRotuloElidido(this);
  FResumo->setObjectName(QStringLiteral("lbResumo"));
  layout->addWidget(FRegua);
  layout->addWidget(FTexto, 1);
  layout->addWidget(FResumo);
  connect(FTexto, &QPlainTextEdit::cursorPositionChanged, this, [this] { AtualizaRegua(); });
}

void TVisualizaArquivo::Mostra(const QString& caminho) {
  // Cleared first, so that an empty path or a failed read leaves no findings of the previous file
  // behind.
  FInspecao = {};
  QByteArray conteudo;
  QString erro;
  // Bounded like every partner file read: a stray huge file or a FIFO must not hang the window.
  try {
    if (!caminho.isEmpty()) conteudo = LeArquivoLimitado(caminho, TamanhoMaximoArquivo());
  } catch (const ENelErro& e) {
    erro = e.Mensagem();
  }
  if (!conteudo.isEmpty()) FInspecao = InspecionaArquivo(QFileInfo(caminho).fileName(), conteudo);
  FTexto->setPlainText(LinhasDoArquivo(conteudo).join(QLatin1Char('\n')));
  // The error is tested first because a failed read also leaves the content empty and would
  // otherwise show a blank summary. The layout is tested before its name is used, since it is null
  // for a file that matches none.
  if (!erro.isEmpty())
    MostraTexto(FResumo, erro);
  else if (caminho.isEmpty() || conteudo.isEmpty())
    MostraTexto(FResumo, QString());
  else if (!FInspecao.Layout)
    MostraTexto(FResumo, QStringLiteral("Layout desconhecido"));
  else if (FInspecao.Ok())
    MostraTexto(FResumo, FInspecao.Layout->Nome + QStringLiteral(": ok"));
  else
    MostraTexto(FResumo,
                QStringLiteral("%1: %2 pendência(s)").arg(FInspecao.Layout->Nome).arg(FInspecao.Achados.size()));
  Destaca();
  AtualizaRegua();
}

// The inspection keeps one record per line, in line order.
const TRegistroLido* TVisualizaArquivo::RegistroDaLinha(int linha) const {
  // Lines outside the records give null, and so does a record with no layout entry. A caller that
  // gets a non-null result may therefore dereference its Registro without a further check.
  if (linha < 1 || linha > FInspecao.Registros.size()) return nullptr;
  const TRegistroLido& r = FInspecao.Registros.at(linha - 1);
  return r.Registro ? &r : nullptr;
}

// "|" where each field of the current line's record starts, over a scale of tens.
void TVisualizaArquivo::AtualizaRegua() {
  const TRegistroLido* lido = RegistroDaLinha(FTexto->textCursor().blockNumber() + 1);
  if (!lido) {
    FRegua->clear();
    return;
  }
  // Each number ends on the column it names: for a record of 25 characters, "10" takes indexes 8
  // and 9 and "20" takes 18 and 19. The replacements keep the length unchanged.
  QString regua(lido->Registro->Tamanho, QLatin1Char(' '));
  for (int i = 10; i <= regua.size(); i += 10) {
    const QString n = QString::number(i);
    regua.replace(i - n.size(), n.size(), n);
  }
  // Written after the numbers, so a field start wins over a digit: a field at column 10 turns "10"
  // into "1|". A field that starts beyond the record's length gets no mark.
  for (const TCampoLayout& c : lido->Registro->Campos)
    if (c.Posicao <= regua.size()) regua[c.Posicao - 1] = QLatin1Char('|');
  FRegua->setText(regua);
}

// The flagged fields (or, when a finding names none, its one character) on a light red.
void TVisualizaArquivo::Destaca() {
  QList<QTextEdit::ExtraSelection> marcas;
  for (const TAchado& a : FInspecao.Achados) {
    const QTextBlock bloco = FTexto->document()->findBlockByNumber(a.Linha - 1);
    if (!bloco.isValid()) continue;
    int largura = 1;
    if (const TRegistroLido* lido = RegistroDaLinha(a.Linha))
      if (const TCampoLayout* c = CampoNaPosicao(*lido->Registro, a.Posicao)) largura = c->Largura;
    QTextEdit::ExtraSelection marca;
    marca.format.setBackground(kMarcado);
    marca.format.setToolTip(a.Motivo);
    marca.cursor = QTextCursor(bloco);
    // A block's length counts its line separator, so length() - 1 is the number of characters in
    // the line. On a line of 20, a field at column 18 with width 5 starts at 17 and is cut at 20,
    // which marks 3 characters. A finding past the end of the line gets an empty selection and
    // stays invisible.
    const int inicio = qMin(a.Posicao - 1, bloco.length() - 1);
    marca.cursor.setPosition(bloco.position() + inicio);
    marca.cursor.setPosition(bloco.position() + qMin(inicio + largura, bloco.length() - 1), QTextCursor::KeepAnchor);
    marcas << marca;
  }
  FTexto->setExtraSelections(marcas);
}

// Starts with the field's name, position and width from the layout, then appends the value read
// and the reason of each finding on that line. The value is matched by the identity of the layout
// entry, the findings by the field's name.
QString TVisualizaArquivo::DicaEm(int linha, int coluna) const {
  const TRegistroLido* lido = RegistroDaLinha(linha);
  if (!lido) return {};
  const TCampoLayout* campo = CampoNaPosicao(*lido->Registro, coluna);
  if (!campo) return {};
  QString dica =
      QStringLiteral("%1 (posição %2, %3 caracteres)").arg(campo->Nome).arg(campo->Posicao).arg(campo->Largura);
  for (const TCampoLido& c : lido->Campos)
    if (c.Campo == campo) dica += QStringLiteral(": ") + c.Valor;
  for (const TAchado& a : FInspecao.Achados)
    if (a.Linha == linha && a.Campo == campo->Nome) dica += QStringLiteral("\n") + a.Motivo;
  return dica;
}

bool TVisualizaArquivo::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == FTexto->viewport() && evento->type() == QEvent::ToolTip) {
    auto* ajuda = static_cast<QHelpEvent*>(evento);
    // cursorForPosition gives the nearest text position, so hovering to the right of a
    // 20-character line asks for column 21 at most, not for a column further out.
    const QTextCursor cursor = FTexto->cursorForPosition(ajuda->pos());
    const QString dica = DicaEm(cursor.blockNumber() + 1, cursor.positionInBlock() + 1);
    if (dica.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(ajuda->globalPos(), dica, FTexto->viewport());
    // The event ends here even when there is no tip, so the viewport does not handle it as well.
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

// The returned preview is a child of the dialog and is deleted with it, so a caller must not use
// the pointer once the window has been closed.
TVisualizaArquivo* AbreVisualizacao(QWidget* pai, const QString& caminho) {
  auto* janela = new QDialog(pai);
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowTitle(QFileInfo(caminho).fileName());
  auto* layout = new QVBoxLayout(janela);
  auto* visualiza = new TVisualizaArquivo(janela);
  layout->addWidget(visualiza);
  visualiza->Mostra(caminho);
  janela->resize(900, 400);
  janela->show();
  return visualiza;
}
