#include "TConfigArmazem.h"

#include <utility>

#include "NelExcecao.h"
#include "NelIniFile.h"
#include "untCorpEMMensagens.h"
#include "untFuncoes.h"

namespace {
// The keys of EDI.ini read as text, with the member each fills. Every
// default is empty except the company suffix's and the TLS mode's.
struct TChaveIni {
  const char* secao;
  const char* chave;
  QString TConfigArmazem::*campo;
  const char* padrao;
};
const TChaveIni kChaves[] = {
    {"Envio", "Mercadoria", &TConfigArmazem::CamEnvioMercadoria, ""},
    {"Envio", "NotaFiscalCompra", &TConfigArmazem::CamEnvioNotaFiscalCompra, ""},
    {"Envio", "Pedidos", &TConfigArmazem::CamEnvioPedidos, ""},
    {"Envio", "PedidosCancelados", &TConfigArmazem::CamEnvioPedidosCancelados, ""},
    {"Envio", "Notas", &TConfigArmazem::CamNotas, ""},
    {"FTP", "Servidor", &TConfigArmazem::FTPServidor, ""},
    {"FTP", "Usuario", &TConfigArmazem::FTPUsuario, ""},
    {"FTP", "TLS", &TConfigArmazem::FTPTls, "nao"},
    {"FTP", "CertificadoCA", &TConfigArmazem::FTPCertificadoCA, ""},
    {"Confirmacao", "Processado", &TConfigArmazem::ConfProcessado, ""},
    {"Confirmacao", "Separado", &TConfigArmazem::ConfSeparado, ""},
    {"Confirmacao", "Cancelado", &TConfigArmazem::ConfCancelado, ""},
    {"Confirmacao", "Recebido", &TConfigArmazem::ConfRecebido, ""},
    {"Confirmacao", "Embarcado", &TConfigArmazem::ConfEmbarcado, ""},
    {"Confirmacao", "Armazenagem", &TConfigArmazem::ConfArmazenagem, ""},
    {"Empresa", "EMP_PAT", &TConfigArmazem::EmpresaPat, "_001"},
    {"Padrao", "DEPOSITO", &TConfigArmazem::DepositoPadrao, ""},
};

// The numeric keys: a value that is not a whole number in its range is a
// settings error naming the key; an empty one takes the default.
struct TChaveNumero {
  const char* secao;
  const char* chave;
  qint64 minimo, maximo, padrao;
};
constexpr TChaveNumero kPorta{"FTP", "Porta", 1, 65535, 21};
constexpr TChaveNumero kConexao{"FTP", "ConexaoSegundos", 1, 3600, 90};
constexpr TChaveNumero kSemDados{"FTP", "SemDadosSegundos", 1, 3600, 60};
// Failed readings of one return file before it is reported as stuck.
constexpr TChaveNumero kTentativas{"Armazem", "TentativasArquivo", 1, 1000, 3};
constexpr TChaveNumero kTamanhoMaximo{"Armazem", "TamanhoMaximoArquivo", 1, qint64(1) << 40, 8 * 1024 * 1024};

qint64 LeNumero(const TNelIniFile& ini, const TChaveNumero& c) {
  const QString secao = QString::fromLatin1(c.secao), chave = QString::fromLatin1(c.chave);
  const QString valor = ini.ReadString(secao, chave).trimmed();
  if (valor.isEmpty()) return c.padrao;
  bool ok = false;
  const qint64 numero = valor.toLongLong(&ok);
  if (!ok || numero < c.minimo || numero > c.maximo)
    throw ENelErro(ArmazemMsg::ValorInvalido(secao, chave, valor, c.minimo, c.maximo));
  return numero;
}

// Secrets of other sections: a server's text that echoes one is masked too.
// Very short values would hide ordinary words instead of a secret.
QStringList OutrosSegredos(const TNelIniFile& ini) {
  constexpr int kMinimo = 4;
  QStringList segredos;
  for (const auto& [secao, chave] : {std::pair{"Banco", "senha"}, {"Pier8", "APIKey"}, {"Pier8", "Token"}}) {
    try {
      const QString valor = ini.ReadSegredo(QString::fromLatin1(secao), QString::fromLatin1(chave));
      if (valor.size() >= kMinimo) segredos << valor;
    } catch (const ENelErro&) {
      // Not the warehouse's secret: its own reader reports it.
    }
  }
  return segredos;
}

TNelIniFile AbreIni(const QString& sCaminhoIni) {
  return TNelIniFile(sCaminhoIni.isEmpty() ? CaminhoEDIIni() : sCaminhoIni);
}
}  // namespace

TConfigArmazem LeConfigArmazem(const QString& sCaminhoIni) {
  const TNelIniFile ini = AbreIni(sCaminhoIni);
  TConfigArmazem c;
  for (const TChaveIni& k : kChaves)
    c.*k.campo =
        ini.ReadString(QString::fromLatin1(k.secao), QString::fromLatin1(k.chave), QString::fromLatin1(k.padrao));
  c.FTPPorta = static_cast<int>(LeNumero(ini, kPorta));
  c.FTPConexaoSegundos = static_cast<int>(LeNumero(ini, kConexao));
  c.FTPSemDadosSegundos = static_cast<int>(LeNumero(ini, kSemDados));
  c.TamanhoMaximoArquivo = LeNumero(ini, kTamanhoMaximo);
  c.TentativasArquivo = static_cast<int>(LeNumero(ini, kTentativas));
  // The password may be stored protected; its value never reaches a message.
  c.FTPSenha = ini.ReadSegredo(QStringLiteral("FTP"), QStringLiteral("Senha"));
  c.Segredos = OutrosSegredos(ini);
  return c;
}

bool ArmazemAtivo(const QString& sCaminhoIni) {
  const TNelIniFile ini = AbreIni(sCaminhoIni);
  return ini.ReadString(QStringLiteral("Armazem"), QStringLiteral("Ativo")).compare(QLatin1String("S")) == 0;
}

qint64 TamanhoMaximoArquivo(const QString& sCaminhoIni) {
  const TNelIniFile ini = AbreIni(sCaminhoIni);
  try {
    return LeNumero(ini, kTamanhoMaximo);
  } catch (const ENelErro& e) {
    throw ENelErro(e.Mensagem().trimmed());
  }
}
