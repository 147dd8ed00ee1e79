#pragma once
// One line of "Registro" in full: its day, time, kind and title, and the whole
// message in a read-only text the operator can select and copy (a failure's
// cause is often longer than the grid's column).
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TDetalheRegistro : public QDialog {
  Q_OBJECT
 public:
  TDetalheRegistro(QWidget* pai, const QString& cabecalho, const QString& mensagem);

  QPlainTextEdit* Texto() const { return FTexto; }
  QPushButton* BotaoCopiar() const { return FCopiar; }

 private:
  QPlainTextEdit* FTexto;
  QPushButton* FCopiar;
};
