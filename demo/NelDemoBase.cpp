#include "NelDemoBase.h"

#include <firebird/Interface.h>

#include <QDir>
#include <QFileInfo>

#include "NelBloqueioFirebird.h"
#include "NelExcecao.h"

using namespace Firebird;

namespace {

constexpr unsigned kDialeto = 3;
constexpr unsigned kCharsetUtf8 = 4;  // CS_UTF8: the scripts and the tests speak UTF-8
constexpr unsigned kBytesPorColuna = 32000;

IMaster* Mestre() { return fb_get_master_interface(); }

QString TextoDoStatus(IStatus* status) {
  char texto[2048];
  Mestre()->getUtilInterface()->formatStatus(texto, sizeof texto, status);
  return QString::fromUtf8(texto).trimmed();
}

[[noreturn]] void Falha(const FbException& e, const QString& contexto) {
  QString msg = TextoDoStatus(e.getStatus());
  if (!contexto.isEmpty()) msg += QStringLiteral("\n") + contexto.left(300);
  throw EDatabaseError(msg);
}

std::string CaminhoNativo(const QString& arquivo) {
  return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()).toStdString();
}

}  // namespace

struct TDemoBase::TDados {
  ThrowStatusWrapper Status{Mestre()->getStatus()};
  IAttachment* Conexao = nullptr;
  ITransaction* Transacao = nullptr;
  ~TDados() { Status.dispose(); }
};

TDemoBase::TDemoBase(std::unique_ptr<TDados> dados) : F(std::move(dados)) {}

TDemoBase::~TDemoBase() {
  try {
    Fecha();
  } catch (...) {
    // closing must not throw from a destructor; the file is released anyway
  }
}

std::unique_ptr<TDemoBase> TDemoBase::Cria(const QString& arquivo) { return Anexa(arquivo, true); }

std::unique_ptr<TDemoBase> TDemoBase::Abre(const QString& arquivo) { return Anexa(arquivo, false); }

std::unique_ptr<TDemoBase> TDemoBase::Anexa(const QString& arquivo, bool criar) {
  PreparaBloqueioFirebird();
  auto dados = std::make_unique<TDados>();
  const std::string caminho = CaminhoNativo(arquivo);
  IXpbBuilder* dpb = nullptr;
  IProvider* provedor = Mestre()->getDispatcher();
  try {
    dpb = Mestre()->getUtilInterface()->getXpbBuilder(&dados->Status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&dados->Status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&dados->Status, isc_dpb_lc_ctype, "UTF8");
    if (criar) {
      dpb->insertInt(&dados->Status, isc_dpb_page_size, 8192);
      dpb->insertInt(&dados->Status, isc_dpb_sql_dialect, kDialeto);
      dpb->insertString(&dados->Status, isc_dpb_set_db_charset, "WIN1252");
      // A demo and test database: no synchronous writes, which would make
      // every page write wait for the disk.
      dpb->insertInt(&dados->Status, isc_dpb_force_write, 0);
      dados->Conexao = provedor->createDatabase(&dados->Status, caminho.c_str(), dpb->getBufferLength(&dados->Status),
                                                dpb->getBuffer(&dados->Status));
    } else {
      dados->Conexao = provedor->attachDatabase(&dados->Status, caminho.c_str(), dpb->getBufferLength(&dados->Status),
                                                dpb->getBuffer(&dados->Status));
    }
    provedor->release();
    dpb->dispose();
  } catch (const FbException& e) {
    if (dpb) dpb->dispose();
    provedor->release();
    Falha(e, QString());
  }
  return std::unique_ptr<TDemoBase>(new TDemoBase(std::move(dados)));
}

void TDemoBase::IniciaTransacao() {
  if (!F->Transacao) F->Transacao = F->Conexao->startTransaction(&F->Status, 0, nullptr);
}

void TDemoBase::Executa(const QString& sql) {
  const QByteArray texto = sql.toUtf8();
  try {
    IniciaTransacao();
    F->Conexao->execute(&F->Status, F->Transacao, texto.size(), texto.constData(), kDialeto, nullptr, nullptr, nullptr,
                        nullptr);
  } catch (const FbException& e) {
    Falha(e, sql);
  }
}

QList<QStringList> TDemoBase::Consulta(const QString& sql) {
  const QByteArray texto = sql.toUtf8();
  QList<QStringList> linhas;
  IStatement* comando = nullptr;
  IMessageMetadata* original = nullptr;
  IMessageMetadata* meta = nullptr;
  IMetadataBuilder* construtor = nullptr;
  IResultSet* cursor = nullptr;
  try {
    IniciaTransacao();
    comando = F->Conexao->prepare(&F->Status, F->Transacao, texto.size(), texto.constData(), kDialeto,
                                  IStatement::PREPARE_PREFETCH_METADATA);
    original = comando->getOutputMetadata(&F->Status);
    // Every column is fetched as UTF-8 text; the server converts numbers, dates and text blobs.
    construtor = original->getBuilder(&F->Status);
    const unsigned colunas = original->getCount(&F->Status);
    for (unsigned i = 0; i < colunas; ++i) {
      construtor->setType(&F->Status, i, SQL_VARYING);
      construtor->setLength(&F->Status, i, kBytesPorColuna);
      construtor->setCharSet(&F->Status, i, kCharsetUtf8);
    }
    meta = construtor->getMetadata(&F->Status);
    QByteArray buffer(meta->getMessageLength(&F->Status), '\0');
    cursor = comando->openCursor(&F->Status, F->Transacao, nullptr, nullptr, meta, 0);
    while (cursor->fetchNext(&F->Status, buffer.data()) == IStatus::RESULT_OK) {
      QStringList linha;
      for (unsigned i = 0; i < colunas; ++i) {
        const char* base = buffer.constData();
        const bool nulo = *reinterpret_cast<const short*>(base + meta->getNullOffset(&F->Status, i)) != 0;
        const char* campo = base + meta->getOffset(&F->Status, i);
        const auto tamanho = *reinterpret_cast<const unsigned short*>(campo);
        linha << (nulo ? QString() : QString::fromUtf8(campo + sizeof(unsigned short), tamanho));
      }
      linhas << linha;
    }
    cursor->close(&F->Status);
    cursor = nullptr;
  } catch (const FbException& e) {
    if (cursor) cursor->release();
    if (meta) meta->release();
    if (construtor) construtor->release();
    if (original) original->release();
    if (comando) comando->release();
    Falha(e, sql);
  }
  meta->release();
  construtor->release();
  original->release();
  comando->free(&F->Status);
  return linhas;
}

void TDemoBase::Confirma() {
  if (!F->Transacao) return;
  try {
    F->Transacao->commit(&F->Status);
    F->Transacao = nullptr;
  } catch (const FbException& e) {
    Falha(e, QString());
  }
}

void TDemoBase::Desfaz() {
  if (!F->Transacao) return;
  ITransaction* t = F->Transacao;
  F->Transacao = nullptr;
  try {
    t->rollback(&F->Status);
  } catch (const FbException& e) {
    t->release();
    Falha(e, QString());
  }
}

void TDemoBase::Fecha() {
  if (!F || !F->Conexao) return;
  Desfaz();
  IAttachment* c = F->Conexao;
  F->Conexao = nullptr;
  try {
    c->detach(&F->Status);
  } catch (const FbException& e) {
    c->release();
    Falha(e, QString());
  }
}
