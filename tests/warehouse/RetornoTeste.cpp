/*
 * Drives the return routines end to end: a test puts lines on the simulator's server, runs an
 * order or purchase-invoice query and reads what was committed. SetUp installs the scripted
 * dialogs and connects the return handling before it starts the simulator, whose port goes into
 * the engine's settings. The free functions at the end build records with their fields at fixed
 * offsets.
 */
#include "RetornoTeste.h"

#include <QDir>
#include <QFile>

#include "MudaConfigArmazem.h"

void RetornoTeste::SetUp() {
  ArmazemTeste::SetUp();
  dialogos = std::make_shared<TNelDialogosRoteiro>();
  DefineDialogos(dialogos);
  retorno = &motor->LigaRetornoArmazem();
  Simulador();
}

void RetornoTeste::TearDown() {
  sim.reset();
  DefineDialogos(nullptr);
  ArmazemTeste::TearDown();
}

void RetornoTeste::Simulador(const QStringList& opcoes) {
  // Ends the old process first; assignment alone would start the new one while the old still ran.
  sim.reset();
  sim = std::make_unique<TSimuladorArmazem>(motor->Config().FTPUsuario, motor->Config().FTPSenha, opcoes);
  ASSERT_GT(sim->Porta, 0);
  MudaConfig(*motor, [&](TConfigArmazem& c) { c.FTPPorta = sim->Porta; });
}

void RetornoTeste::Coloca(const QString& pasta, const QString& nome, const QStringList& linhas) {
  QDir().mkpath(sim->Raiz() + "/" + pasta);
  QFile f(sim->Raiz() + "/" + pasta + "/" + nome);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (const QString& l : linhas) f.write(l.toLatin1() + "\r\n");
}

void RetornoTeste::ConsultaPedidos() { paginas->ConsultarPedidos(TFiltroPedidos{}, progresso); }

void RetornoTeste::ConsultaNotasCompra() {
  TFiltroNotasCompra filtro;
  filtro.Deposito = "01";
  filtro.SincEstoque = true;
  ASSERT_TRUE(paginas->ConsultarNotasCompra(filtro, progresso, "Zandor EDI"));
}

QString RetornoTeste::StatusPedido(const QString& numero) {
  return LeConfirmado("SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '" + numero + "'");
}

// Text that is not a number, such as the marker for no rows, gives 0.
double RetornoTeste::Numero(const QString& sql) { return LeConfirmado(sql).toDouble(); }

QString LinhaProcessamento(const QString& codigo, const QString& pedido) {
  return "H" + codigo + pedido.leftJustified(30);
}
QString LinhaItemProcessamento(const QString& codigo, const QString& codigoCor) {
  return "I" + codigo + codigoCor.leftJustified(20);
}
// Counting from 0, the order fills 1 to 30 and the code starts at 71 (1 + 30 + 40).
QString LinhaSeparacao(const QString& pedido, const QString& codigo) {
  return "S" + pedido.leftJustified(30) + QString(40, ' ') + codigo;
}
QString LinhaConfirmacaoNF(const QString& pedido, const QString& codigo) {
  return "N" + pedido.leftJustified(30) + codigo;
}
QString LinhaExpedicao(const QString& pedido, const QString& codigo) {
  return "E" + pedido.leftJustified(30) + QString(54, ' ') + codigo;
}
// Counting from 0, the colour starts at 32, the quantity at 62 and the lot at 92. leftJustified
// pads but does not cut, so a longer value shifts the fields after it.
QString LinhaArmazenagem(const QString& codigoCor, const QString& quantidade, const QString& lote) {
  return QString(32, ' ') + codigoCor.leftJustified(30) + quantidade.leftJustified(10) + QString(20, ' ') +
         lote.leftJustified(20);
}
