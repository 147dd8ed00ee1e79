#pragma once
// Settings of the warehouse-operator interchange: what BuscaDadosINI reads
// from EDI.ini once, plus the one company parameter CarregaParametros reads.
// The engine holds one value; nothing else writes it. The defaults below are
// an engine's before the reading; the keys' own defaults are LeConfigArmazem's.
#include <QString>
#include <QStringList>

struct TConfigArmazem {
  // [Envio]: the server's folders the outbound files go to.
  QString CamEnvioMercadoria, CamEnvioNotaFiscalCompra, CamEnvioPedidos, CamEnvioPedidosCancelados, CamNotas;
  QString FTPServidor, FTPUsuario;
  QString FTPSenha;  // secret: may be stored protected
  int FTPPorta = 0;  // 21 when EDI.ini leaves it out
  // [FTP] TLS (nao, explicito, implicito) and CertificadoCA, the authority that signs the server's certificate.
  QString FTPTls;
  QString FTPCertificadoCA;
  // Seconds without a byte after which a transfer is abandoned ([FTP]
  // SemDadosSegundos), and the connect limit ([FTP] ConexaoSegundos).
  int FTPSemDadosSegundos = 60;
  int FTPConexaoSegundos = 90;
  // A return or partner file longer than this is not read ([Armazem] TamanhoMaximoArquivo).
  qint64 TamanhoMaximoArquivo = 8 * 1024 * 1024;
  // [Armazem] TentativasArquivo: readings in a row that leave a file of the
  // operator not handled before it is reported as stuck at every reading.
  int TentativasArquivo = 3;
  // The other secrets of EDI.ini, masked with the FTP password in whatever the server sends.
  QStringList Segredos;
  // [Confirmacao]: the server's folders the operator's return files come from.
  QString ConfProcessado, ConfSeparado, ConfCancelado, ConfRecebido, ConfEmbarcado, ConfArmazenagem;
  // [Empresa] EMP_PAT, the company tables' suffix ("_001" when EDI.ini leaves
  // it out; empty, as before the reading, names every table "_001").
  QString EmpresaPat;
  QString DepositoPadrao;  // [Padrao] DEPOSITO
  // Company parameter FAT 70 of EMP_PARAM (CarregaParametros), not of EDI.ini.
  QString ParamFAT70;
};

// Reads the interchange's keys of the given INI file (EDI.ini of the home
// folder by default). ENelErro naming the key when a value cannot be used (a
// number out of its range, a protected password that cannot be opened); the
// message never carries a secret.
TConfigArmazem LeConfigArmazem(const QString& sCaminhoIni = QString());

// Whether EDI.ini switches the interchange on ([Armazem] Ativo=S).
bool ArmazemAtivo(const QString& sCaminhoIni = QString());
// [Armazem] TamanhoMaximoArquivo of EDI.ini (its default without the file or
// the key); ENelErro naming the key when the value is not a size.
qint64 TamanhoMaximoArquivo(const QString& sCaminhoIni = QString());
