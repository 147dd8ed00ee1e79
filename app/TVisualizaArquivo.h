#pragma once
// A partner file shown as the operator's layout reads it: the text in a fixed
// font under a ruler that marks where the fields of the current line start,
// each field's name, position and value on hover, and what the inspector
// flags highlighted.
#include <QWidget>

#include "TInspetorArquivo.h"

class QLabel;
class QPlainTextEdit;

class TVisualizaArquivo : public QWidget {
  Q_OBJECT

 public:
  explicit TVisualizaArquivo(QWidget* parent = nullptr);

  // Shows a file (empty path: nothing); the file is read once, not held open.
  void Mostra(const QString& caminho);
  const TInspecao& Inspecao() const { return FInspecao; }
  QPlainTextEdit* Texto() const { return FTexto; }
  QLabel* Regua() const { return FRegua; }
  QLabel* Resumo() const { return FResumo; }
  // What the hover shows at a line and column (both from 1); empty outside every field.
  QString DicaEm(int linha, int coluna) const;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void AtualizaRegua();
  void Destaca();
  const TRegistroLido* RegistroDaLinha(int linha) const;

  QLabel* FRegua;
  QPlainTextEdit* FTexto;
  QLabel* FResumo;
  TInspecao FInspecao;
};

// Opens a file's preview in its own window beside `pai` (non-modal, freed on close).
TVisualizaArquivo* AbreVisualizacao(QWidget* pai, const QString& caminho);
