#include "NelLarguraTexto.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// QLineEdit keeps this much blank on each side of its text, inside its contents rectangle.
constexpr int kMargemInterna = 2;

QStyleOptionFrame OpcaoDoEdit(const QLineEdit* edit) {
  QStyleOptionFrame opcao;
  opcao.initFrom(edit);
  opcao.rect = edit->rect();
  opcao.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, edit) : 0;
  opcao.midLineWidth = 0;
  opcao.state |= QStyle::State_Sunken;
  opcao.features = QStyleOptionFrame::None;
  return opcao;
}
}  // namespace

int LarguraParaTexto(const QLineEdit* edit, const QString& amostra) {
  const QMargins texto = edit->textMargins(), conteudo = edit->contentsMargins();
  // One pixel more: the text's advance is rounded, and the caret stands after the last character.
  const int largura = edit->fontMetrics().horizontalAdvance(amostra) + 2 * kMargemInterna + texto.left() +
                      texto.right() + conteudo.left() + conteudo.right() + 1;
  const QStyleOptionFrame opcao = OpcaoDoEdit(edit);
  return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, QSize(largura, edit->height()), edit).width();
}

void LarguraParaDigitos(QLineEdit* edit, int digitos) {
  edit->setFixedWidth(LarguraParaTexto(edit, QString(digitos, QLatin1Char('0'))));
}
