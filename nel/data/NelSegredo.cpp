#include "NelSegredo.h"

#include <sodium.h>

#include <QDir>
#include <QFile>

#include "NelExcecao.h"
#include "NelGravaArquivo.h"

namespace {
const QString kPrefixo = QStringLiteral("NELSEC1:");

void IniciaSodium() {
  if (sodium_init() < 0) throw ENelErro(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}

// Reads the user's key, creating it (mode 0600) when `criar` and it is missing.
QByteArray LeChave(bool criar) {
  const QString caminho = CaminhoChaveSegredo();
  QFile arquivo(caminho);
  if (arquivo.open(QIODevice::ReadOnly)) {
    QByteArray chave = arquivo.readAll();
    if (chave.size() == crypto_secretbox_KEYBYTES) return chave;
    throw ENelErro(QStringLiteral("A chave de proteção %1 está danificada.").arg(caminho));
  }
  if (!criar) return {};
  QByteArray chave(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
  crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(chave.data()));
  try {
    GravaArquivo(caminho, chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  } catch (const ENelErro&) {
    throw ENelErro(QStringLiteral("Não foi possível gravar a chave de proteção %1.").arg(caminho));
  }
  return chave;
}
}  // namespace

QString CaminhoChaveSegredo() {
  const QString env = qEnvironmentVariable("NELEDI_CHAVE");
  if (!env.isEmpty()) return env;
  return QDir::homePath() + QStringLiteral("/.config/neledi/segredo.key");
}

bool SegredoProtegido(const QString& valor) { return valor.startsWith(kPrefixo); }

QString ProtegeSegredo(const QString& segredo) {
  IniciaSodium();
  const QByteArray chave = LeChave(true);
  const QByteArray claro = segredo.toUtf8();
  QByteArray caixa(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + claro.size(), Qt::Uninitialized);
  auto* nonce = reinterpret_cast<unsigned char*>(caixa.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                        claro.size(), nonce, reinterpret_cast<const unsigned char*>(chave.constData()));
  return kPrefixo + QString::fromLatin1(caixa.toBase64());
}

QString AbreSegredo(const QString& valor, const QString& onde) {
  const ENelErro erro(QStringLiteral("Não foi possível abrir o valor protegido de %1 no EDI.ini.").arg(onde));
  IniciaSodium();
  const QByteArray chave = LeChave(false);
  const auto base64 =
      QByteArray::fromBase64Encoding(valor.mid(kPrefixo.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (chave.isEmpty() || !base64 ||
      base64.decoded.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
    throw erro;
  const QByteArray& caixa = base64.decoded;
  const auto* nonce = reinterpret_cast<const unsigned char*>(caixa.constData());
  QByteArray claro(caixa.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, Qt::Uninitialized);
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 caixa.size() - crypto_secretbox_NONCEBYTES, nonce,
                                 reinterpret_cast<const unsigned char*>(chave.constData())) != 0)
    throw erro;
  return QString::fromUtf8(claro);
}
