/*
 * Turns a secret into prefixed Base64 text for EDI.ini and back. ProtegeSegredo picks the form by
 * whether the system offers per-user protection, while AbreSegredo reads it from the prefix and
 * refuses the form this station cannot open before decoding anything. In the key-file form both
 * directions get their key from LeChave, which may create it only when protecting. Failures are
 * raised as ENelErro, with texts that name the setting or the key file but leave the secret out.
 */
#include "NelSegredo.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "NelArquivoPrivado.h"
#include "NelExcecao.h"
#include "NelGravaArquivo.h"
#include "NelProtecaoUsuario.h"

namespace {
// The libsodium form, under the user's key file (Linux).
const QString kPrefixo = QStringLiteral("NELSEC1:");
// The form of the system's own per-user protection (DPAPI on Windows).
const QString kPrefixoSistema = QStringLiteral("NELDPAPI1:");

void IniciaSodium() {
  // sodium_init answers 1 when the library is already initialised, so only a negative result is a
  // failure and this may run before each operation.
  if (sodium_init() < 0) throw ENelErro(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}

// A key that group or others may read is no longer the user's alone.
void VerificaModo(const QString& caminho) {
  const QString modo = ModoAbertoAOutros(caminho);
  // An empty text means the mode is acceptable; otherwise it holds the mode shown in the message.
  if (modo.isEmpty()) return;
  throw ENelErro(QStringLiteral("A chave de proteção %1 pode ser lida por outros usuários (modo %2); deixe-a só para o "
                                "dono (chmod 600).")
                     .arg(caminho, modo));
}

// Reads the user's key, creating it (mode 0600) when `criar` and it is
// missing. A key file that exists but cannot be read is never replaced: every
// value protected under it would become unreadable.
QByteArray LeChave(bool criar) {
  const QString caminho = CaminhoChaveSegredo();
  QFile arquivo(caminho);
  // Each path inside this block returns or raises, so the creation below is reached only when no
  // file exists.
  if (arquivo.exists()) {
    // A folder (or a device) in the key's place holds no key, whatever its mode says.
    if (!QFileInfo(caminho).isFile())
      throw ENelErro(QStringLiteral("A chave de proteção %1 não é um arquivo comum.").arg(caminho));
    VerificaModo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
      throw ENelErro(
          QStringLiteral("Não foi possível ler a chave de proteção %1: %2.").arg(caminho, arquivo.errorString()));
    QByteArray chave = arquivo.readAll();
    // The file holds the raw key bytes, exactly 32 of them: a copy with a line break added has 33
    // and is reported as damaged.
    if (chave.size() == crypto_secretbox_KEYBYTES) return chave;
    throw ENelErro(QStringLiteral("A chave de proteção %1 está danificada.").arg(caminho));
  }
  // When opening, a missing key gives an empty array, which AbreComChave turns into its own error.
  // A new key could not open a value protected under another one.
  if (!criar) return {};
  QByteArray chave(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
  crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(chave.data()));
  // The key is handed out only once it is on file; a value protected under a key that was never
  // stored could not be opened again.
  try {
    GravaArquivo(caminho, chave, PermissoesSoDoDono());
  } catch (const ENelErro&) {
    throw ENelErro(QStringLiteral("Não foi possível gravar a chave de proteção %1.").arg(caminho));
  }
  return chave;
}
}  // namespace

QString CaminhoChaveSegredo() {
  // A variable that is set but empty counts as not set.
  const QString env = qEnvironmentVariable("NELEDI_CHAVE");
  if (!env.isEmpty()) return env;
  return QDir::homePath() + QStringLiteral("/.config/neledi/segredo.key");
}

namespace {
QString ProtegeComChave(const QString& segredo) {
  IniciaSodium();
  const QByteArray chave = LeChave(true);
  const QByteArray claro = segredo.toUtf8();
  // The box is the nonce (24 bytes), the authentication code (16) and the cipher text, which is as
  // long as the UTF-8 text. A secret of 10 bytes gives 50 bytes, or 68 Base64 characters.
  QByteArray caixa(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + claro.size(), Qt::Uninitialized);
  auto* nonce = reinterpret_cast<unsigned char*>(caixa.data());
  // One key serves many values, so each needs a fresh nonce: repeating one under the same key
  // would break the encryption. It also makes the same secret look different each time it is
  // protected.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                        claro.size(), nonce, reinterpret_cast<const unsigned char*>(chave.constData()));
  return kPrefixo + QString::fromLatin1(caixa.toBase64());
}

// The caller builds the error so that it can name the setting. A missing key, bad Base64, a short
// box and a failed authentication all raise it; a key file that is present but unusable raises
// LeChave's own message.
QString AbreComChave(const QString& valor, const ENelErro& erro) {
  IniciaSodium();
  const QByteArray chave = LeChave(false);
  const auto base64 =
      QByteArray::fromBase64Encoding(valor.mid(kPrefixo.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The length must be checked before the subtraction below, which would go below zero for a short
  // box. The least accepted is 40 bytes, the box of an empty secret.
  if (chave.isEmpty() || !base64 ||
      base64.decoded.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
    throw erro;
  const QByteArray& caixa = base64.decoded;
  const auto* nonce = reinterpret_cast<const unsigned char*>(caixa.constData());
  QByteArray claro(caixa.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, Qt::Uninitialized);
  // The authentication code is verified before decryption, so a changed byte or a different key
  // ends in the error, not in altered text.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 caixa.size() - crypto_secretbox_NONCEBYTES, nonce,
                                 reinterpret_cast<const unsigned char*>(chave.constData())) != 0)
    throw erro;
  return QString::fromUtf8(claro);
}

QString ProtegeComSistema(const QString& segredo) {
  const std::optional<QByteArray> protegido = ProtegeParaUsuario(segredo.toUtf8());
  if (!protegido) throw ENelErro(QStringLiteral("O sistema não protegeu o segredo para este usuário."));
  return kPrefixoSistema + QString::fromLatin1(protegido->toBase64());
}

QString AbreComSistema(const QString& valor, const ENelErro& erro) {
  // Strict decoding: a stray character fails the whole value instead of being skipped.
  const auto base64 = QByteArray::fromBase64Encoding(valor.mid(kPrefixoSistema.size()).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
  if (!base64) throw erro;
  const std::optional<QByteArray> claro = AbreParaUsuario(base64.decoded);
  if (!claro) throw erro;
  return QString::fromUtf8(*claro);
}
}  // namespace

// Looks at the prefix only, matching case; the rest may still fail to open.
bool SegredoProtegido(const QString& valor) { return valor.startsWith(kPrefixo) || valor.startsWith(kPrefixoSistema); }

QString ProtegeSegredo(const QString& segredo) {
  // There is no fallback: where the system's protection exists but fails, the error is raised and
  // the key file is not tried.
  return ProtecaoDoSistemaDisponivel() ? ProtegeComSistema(segredo) : ProtegeComChave(segredo);
}

QString AbreSegredo(const QString& valor, const QString& onde) {
  const ENelErro erro(QStringLiteral("Não foi possível abrir o valor protegido de %1 no EDI.ini.").arg(onde));
  // Text with neither prefix would be taken for the key-file form and lose its first eight
  // characters, so callers test SegredoProtegido first.
  const bool doSistema = valor.startsWith(kPrefixoSistema);
  // A value of the other platform's form cannot be opened here: say so
  // rather than reporting a damaged value.
  if (doSistema && !ProtecaoDoSistemaDisponivel())
    throw ENelErro(QStringLiteral("O valor protegido de %1 no EDI.ini foi protegido no Windows (NELDPAPI1:) e só abre "
                                  "lá, para o mesmo usuário; proteja-o de novo nesta estação com nel-edi protege.")
                       .arg(onde));
  if (!doSistema && ProtecaoDoSistemaDisponivel())
    throw ENelErro(QStringLiteral("O valor protegido de %1 no EDI.ini foi protegido com a chave de arquivo do Linux "
                                  "(NELSEC1:) e não abre no Windows; proteja-o de novo nesta estação com nel-edi "
                                  "protege.")
                       .arg(onde));
  return doSistema ? AbreComSistema(valor, erro) : AbreComChave(valor, erro);
}
