#pragma once
// A send against the operator simulator: files written into Gerados by hand,
// the dialogs scripted, the ERP's order status read as committed.
#include <QDir>
#include <QFile>
#include <QMap>

#include "ArmazemTeste.h"
#include "MudaConfigArmazem.h"
#include "NelDialogos.h"
#include "NelPastas.h"
#include "SimuladorArmazem.h"

// The files of a folder of the server, the hidden ones (an upload's temporaries) too, with their sizes.
inline QMap<QString, qint64> NoServidor(const TSimuladorArmazem& sim, const QString& pasta) {
  QMap<QString, qint64> arquivos;
  for (const QFileInfo& f : QDir(sim.Raiz() + "/" + pasta).entryInfoList(QDir::Files | QDir::Hidden))
    arquivos.insert(f.fileName(), f.size());
  return arquivos;
}

class EnvioTeste : public ArmazemTeste {
 protected:
  void SetUp() override {
    ArmazemTeste::SetUp();
    dialogos = std::make_shared<TNelDialogosRoteiro>();
    DefineDialogos(dialogos);
  }
  void TearDown() override {
    DefineDialogos(nullptr);
    ArmazemTeste::TearDown();
  }
  std::unique_ptr<TSimuladorArmazem> Simulador(const QStringList& opcoes = {}) {
    auto sim = std::make_unique<TSimuladorArmazem>(motor->Config().FTPUsuario, motor->Config().FTPSenha, opcoes);
    MudaConfig(*motor, [&](TConfigArmazem& c) { c.FTPPorta = sim->Porta; });
    return sim;
  }
  void Gera(const QString& pasta, const QString& nome) {
    QDir().mkpath(CaminhoNaHome(pasta));
    QFile f(CaminhoNaHome(pasta + "/" + nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteudo de " + nome.toLatin1() + "\r\n");
  }
  QStringList Locais(const QString& pasta) const {
    return QDir(CaminhoNaHome(pasta)).entryList(QDir::Files, QDir::Name);
  }
  QString Status(const QString& pedido) {
    return LeConfirmado("SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '" + pedido + "'");
  }
  std::shared_ptr<TNelDialogosRoteiro> dialogos;
  TNelClientDataSet lista;
};
