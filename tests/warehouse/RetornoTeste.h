#pragma once
// The operator's return files against the simulator's real FTP server: the
// files are put straight into its folders, the routines run as the order and
// purchase-invoice pages run them, and the ERP is read through a second
// connection.
#include <memory>

#include "ArmazemTeste.h"
#include "NelDialogos.h"
#include "SimuladorArmazem.h"
#include "untCorpEMRetorno.h"

class RetornoTeste : public ArmazemTeste {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the simulator (again, with a fresh root) with these fault options.
  void Simulador(const QStringList& opcoes = {});
  // Writes a return file into a folder of the server (CR LF line ends).
  void Coloca(const QString& pasta, const QString& nome, const QStringList& linhas);
  void ConsultaPedidos();
  void ConsultaNotasCompra();
  QString StatusPedido(const QString& numero);
  double Numero(const QString& sql);
  QStringList Textos() const { return dialogos->Textos(); }

  std::unique_ptr<TSimuladorArmazem> sim;
  std::shared_ptr<TNelDialogosRoteiro> dialogos;
  TRetornoArmazem* retorno = nullptr;
};

// Lines of the operator's layouts: only the positions the routines read.
QString LinhaProcessamento(const QString& codigo, const QString& pedido);
QString LinhaItemProcessamento(const QString& codigo, const QString& codigoCor);
QString LinhaSeparacao(const QString& pedido, const QString& codigo);
QString LinhaConfirmacaoNF(const QString& pedido, const QString& codigo);
QString LinhaExpedicao(const QString& pedido, const QString& codigo);
QString LinhaArmazenagem(const QString& codigoCor, const QString& quantidade, const QString& lote);
