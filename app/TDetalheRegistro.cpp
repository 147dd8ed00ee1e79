/*
 * Builds a dialog around a heading and a read-only message, and copies the two together to the
 * clipboard.
 */
#include "TDetalheRegistro.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDetalheRegistro::TDetalheRegistro(QWidget* pai, const QString& cabecalho, const QString& mensagem)
    : QDialog(pai), FTexto(new QPlainTextEdit(this)), FCopiar(new QPushButton(QStringLiteral("Copiar"), this)) {
  setObjectName(QStringLiteral("frmRegistroDetalhe"));
  setWindowTitle(QStringLiteral("Registro"));
  // The dialog deletes itself once closed, so it has to be created with new, and its pointer must
  // not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(640, 300);
  auto* titulo = new QLabel(cabecalho, this);
  titulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FTexto->setObjectName(QStringLiteral("txtRegistroDetalhe"));
  FTexto->setReadOnly(true);
  FTexto->setPlainText(mensagem);
  FCopiar->setObjectName(QStringLiteral("btnRegistroCopiar"));
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
  botoes->addButton(FCopiar, QDialogButtonBox::ActionRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titulo);
  layout->addWidget(FTexto, 1);
  layout->addWidget(botoes);
  // The standard Close button has the reject role, so its click arrives as rejected.
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::close);
  // The heading is captured by copy because the constructor's argument is gone by the time of a
  // click. The whole message is copied, whatever is selected.
  connect(FCopiar, &QPushButton::clicked, this, [this, cabecalho] {
    QApplication::clipboard()->setText(cabecalho + QLatin1Char('\n') + FTexto->toPlainText());
  });
}
