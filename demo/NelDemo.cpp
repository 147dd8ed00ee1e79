#include "NelDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "NelDemoBase.h"
#include "NelDemoGerador.h"
#include "NelDemoIni.h"
#include "NelDemoPostgres.h"
#include "NelDemoScript.h"
#include "NelExcecao.h"

namespace {

const QStringList kTabelasEmpresa = {
    QStringLiteral("PEDIDO"),       QStringLiteral("PED_ITEN"), QStringLiteral("NOTA"),
    QStringLiteral("NOTAITEN"),     QStringLiteral("NOTA_XML"), QStringLiteral("ENTIDADE"),
    QStringLiteral("PRODUTO"),      QStringLiteral("CADCEP"),   QStringLiteral("CIDADE"),
    QStringLiteral("TABTRAN"),      QStringLiteral("CADCOR"),   QStringLiteral("DEPOSITO"),
    QStringLiteral("PA_ITEN"),      QStringLiteral("PA_MOV"),   QStringLiteral("NOTA_ENTRA"),
    QStringLiteral("NF_ENTRA_ITEN")};

const QStringList kTabelasComuns = {QStringLiteral("EMPRESA"),     QStringLiteral("EMP_PARAM"),
                                    QStringLiteral("ARQLOCAL"),    QStringLiteral("PESQUISA"),
                                    QStringLiteral("ACESSO"),      QStringLiteral("ACESSO_USUARIOS"),
                                    QStringLiteral("ACESSO_MENU"), QStringLiteral("OPCOES_USUARIO")};

// Runs a script statement by statement in one transaction; COMMIT lines of
// the script (kept so that isql can run it too) commit here as well.
void ExecutaScript(TDemoBase& base, const QString& script) {
  for (const QString& comando : SeparaComandos(script)) {
    if (comando.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0)
      base.Confirma();
    else
      base.Executa(comando);
  }
  base.Confirma();
}

int ContaLinhas(TDemoBase& base, const QString& tabela) {
  const auto linhas = base.Consulta(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
  return linhas.isEmpty() ? 0 : linhas.first().value(0).toInt();
}

}  // namespace

QString LeRecurso(const QString& nome) {
  QFile arquivo(nome);
  if (!arquivo.open(QIODevice::ReadOnly))
    throw ENelErro(QStringLiteral("O script %1 não está embutido no programa.").arg(nome));
  return QString::fromUtf8(arquivo.readAll());
}

QString InstalaIniDemo(const QString& dir, const QString& banco) {
  const QString arquivoIni = QDir(dir).absoluteFilePath(QStringLiteral("EDI.ini"));
  const QString copia = arquivoIni + QStringLiteral(".bak");
  const bool haviaIni = QFileInfo::exists(arquivoIni);
  QString aviso;
  try {
    if (haviaIni) {
      // An earlier EDI.ini is kept beside the new one, never overwritten unseen.
      QFile::remove(copia);
      if (!QFile::rename(arquivoIni, copia))
        throw ENelErro(QStringLiteral("Não foi possível guardar o EDI.ini anterior em %1.").arg(copia));
      aviso = QStringLiteral("\nO EDI.ini anterior foi guardado em %1.").arg(QDir::toNativeSeparators(copia));
    }
    GravaIniDemo(arquivoIni, banco, dir);
  } catch (...) {
    if (haviaIni && !QFileInfo::exists(arquivoIni)) QFile::rename(copia, arquivoIni);
    throw;
  }
  return aviso;
}

QStringList EmpresasDemo() { return {QStringLiteral("_001"), QStringLiteral("_002")}; }

QStringList TabelasDemo() {
  QStringList tabelas = kTabelasComuns;
  for (const QString& sufixo : EmpresasDemo())
    for (const QString& tabela : kTabelasEmpresa) tabelas << tabela + sufixo;
  return tabelas;
}

QString CriaBaseDemo(const QString& pasta, const TOpcoesDemo& opcoes) {
  if (pasta.trimmed().isEmpty()) throw ENelErro(QStringLiteral("Informe a pasta do ERP de demonstração."));
  if (opcoes.Pedidos < 0) throw ENelErro(QStringLiteral("--pedidos espera um número."));
  const QString dir = QFileInfo(pasta).absoluteFilePath();
  if (!QDir().mkpath(dir)) throw ENelErro(QStringLiteral("Não foi possível criar a pasta %1.").arg(dir));
  const QString arquivoBase = QDir(dir).absoluteFilePath(QStringLiteral("ERP.FDB"));
  const QString arquivoIni = QDir(dir).absoluteFilePath(QStringLiteral("EDI.ini"));
  if (!opcoes.Servidor.isEmpty()) return CriaBaseDemoPostgres(dir, opcoes);
  if (QFileInfo::exists(arquivoBase))
    throw ENelErro(QStringLiteral("A base %1 já existe. Apague-a antes de criar outro ERP de demonstração.")
                       .arg(QDir::toNativeSeparators(arquivoBase)));

  const QString schema = ExpandeEmpresas(LeRecurso(QStringLiteral(":/demo/schema.sql")), EmpresasDemo());
  const QString seed = LeRecurso(QStringLiteral(":/demo/seed.sql"));

  int pedidos = 0;
  try {
    auto base = TDemoBase::Cria(arquivoBase);
    try {
      // DDL first, committed, so that the seed's rows meet finished tables.
      ExecutaScript(*base, schema);
      ExecutaScript(*base, seed);
      GeraPedidosDemo(*base, opcoes.Pedidos);
      base->Confirma();
      for (const QString& sufixo : EmpresasDemo()) pedidos += ContaLinhas(*base, QStringLiteral("PEDIDO") + sufixo);
      base->Fecha();
    } catch (...) {
      // A half-built database would block the next attempt: remove it.
      try {
        base->Fecha();
      } catch (...) {
      }
      base.reset();
      QFile::remove(arquivoBase);
      throw;
    }
  } catch (const ENelErro& e) {
    throw ENelErro(QStringLiteral("Não foi possível criar o ERP de demonstração em %1: %2")
                       .arg(QDir::toNativeSeparators(arquivoBase), e.Mensagem()));
  }

  QString aviso;
  try {
    aviso = InstalaIniDemo(dir, BancoIniFirebird(arquivoBase));
  } catch (...) {
    // Without its settings the database is of no use: undo, so the command can simply be run again.
    QFile::remove(arquivoBase);
    throw;
  }

  return QStringLiteral("ERP de demonstração criado em %1 (empresas %2; %3 pedidos).\nConfiguração: %4%5")
      .arg(QDir::toNativeSeparators(arquivoBase), EmpresasDemo().join(QStringLiteral(", ")), QString::number(pedidos),
           QDir::toNativeSeparators(arquivoIni), aviso);
}
