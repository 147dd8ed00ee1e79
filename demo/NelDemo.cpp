#include "NelDemo.h"

#include "NelExcecao.h"

QString CriaBaseDemo(const QString& pasta, const TOpcoesDemo&) {
  throw ENelErro(QStringLiteral("O ERP de demonstração ainda não está disponível (%1).").arg(pasta));
}
