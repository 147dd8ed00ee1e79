#pragma once
// An "Envio" sub-page: the waiting files of a kind in a grid with its "Sel."
// column, "Consultar" and "Enviar", and the progress of a send (the file being
// handled, n of m). The order page chooses the kind with "Arquivos".
#include <QWidget>
#include <memory>

#include "TArmazemTela.h"

class QButtonGroup;
class QPushButton;
class TVisualizaArquivo;

struct TNomesEnvio {
  const char* pagina;
  const char* arquivos;  // "Arquivos", when the page lists several kinds
  const char* consultar;
  const char* enviar;
  const char* grade;
  const char* rotulo;
  const char* barra;
};

class TPaginaEnvio : public QWidget {
 public:
  // kinds: the kinds the page lists, one item of "Arquivos" each when there are several.
  TPaginaEnvio(const TNomesEnvio& nomes, const QList<std::pair<QString, TTipoArquivo>>& tipos,
               QWidget* parent = nullptr);
  ~TPaginaEnvio() override;
  void Liga(TArmazemPaginas& paginas);

  QButtonGroup* rgArquivos = nullptr;  // "Arquivos", only with several kinds
  QPushButton* btnConsultar;
  QPushButton* btnEnviar;
  TNelDBGrid* grade;
  TVisualizaArquivo* visualiza;  // the file of the current row, as the operator's layout reads it
  QLabel* lbProgresso;
  QProgressBar* pBarProgresso;

  void btnConsultarClick();
  void btnEnviarClick();
  TTipoArquivo TipoEscolhido() const;

 private:
  void MostraAtual();
  QList<std::pair<QString, TTipoArquivo>> FTipos;
  TArmazemPaginas* FPaginas = nullptr;
  std::unique_ptr<TProgressoTela> FProgresso;
};

// "Enviar" as the window runs it: a job on a copy of the list, while the
// window keeps painting and takes no input until the send is over (a second
// send is not started meanwhile); questions and messages of the send are
// shown on the window's thread.
void EnviaNaTela(QWidget* pagina, TArmazemPaginas& paginas, TTipoArquivo tipo, INelProgresso* progresso);
