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

// A key that group or others may read is no longer the user's alone.
void VerificaModo(const QString& caminho) {
  constexpr auto kAlheios = QFileDevice::ReadGroup | QFileDevice::ReadOther;
  const QFileDevice::Permissions permissoes = QFile::permissions(caminho);
  if (!(permissoes & kAlheios)) return;
  // The mode as chmod writes it: owner, group and others, three bits each.
  static const QFileDevice::Permission kBits[] = {
      QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
      QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
      QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther};
  int modo = 0;
  for (const QFileDevice::Permission bit : kBits) modo = modo * 2 + ((permissoes & bit) ? 1 : 0);
  throw ENelErro(QStringLiteral("A chave de proteção %1 pode ser lida por outros usuários (modo %2); deixe-a só para o "
                                "dono (chmod 600).")
                     .arg(caminho, QStringLiteral("0%1").arg(modo, 3, 8, QLatin1Char('0'))));
}

// Reads the user's key, creating it (mode 0600) when `criar` and it is
// missing. A key file that exists but cannot be read is never replaced: every
// value protected under it would become unreadable.
QByteArray LeChave(bool criar) {
  const QString caminho = CaminhoChaveSegredo();
  QFile arquivo(caminho);
  if (arquivo.exists()) {
    VerificaModo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
      throw ENelErro(
          QStringLiteral("Não foi possível ler a chave de proteção %1: %2.").arg(caminho, arquivo.errorString()));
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
