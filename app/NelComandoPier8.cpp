// nel-edi pier8 consultar|transmitir: the Pier8 page without a window, for
// scheduled runs. "transmitir" lists as "Consultar" does, ticks every listed
// order and sends them.
#include <cstdio>
#include <exception>

#include "NelComandos.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelSaidaExportacao.h"
#include "NelSessaoComando.h"
#include "NelTrabalho.h"
#include "TOpcoesPier8.h"
#include "TPier8Pagina.h"
#include "untDMEDI.h"
#include "untInicio.h"

namespace {
QString Resultado(const TEnvioPier8& envio) {
  // An accepted order whose status the ERP did not take will be sent again.
  const char* semStatus = envio.StatusGravado ? "" : envio.StatusIncerto ? ", status incerto" : ", status nao gravado";
  switch (envio.Tipo) {
    case TEnvioPier8::PedidoInserido:
      return QLatin1String("pedido inserido") + QLatin1String(semStatus);
    case TEnvioPier8::XmlConcluido:
      return QLatin1String("xml concluido") + QLatin1String(semStatus);
    case TEnvioPier8::Recusado:
      return "recusado";
    case TEnvioPier8::SemRetorno:
      return "sem retorno";
    case TEnvioPier8::Falha:
      return "falha";
    case TEnvioPier8::Pulado:
      return "pulado";
    case TEnvioPier8::EmUso:
      return "em uso por outra transmissao";
    case TEnvioPier8::JaEnviado:
      return "ja enviado por outra transmissao";
  }
  return "";
}

// A refused or failed order's line ends with why, on one line and short
// enough to read (the event log keeps the whole answer).
QString Motivo(const TEnvioPier8& envio) {
  const bool aceito = envio.Tipo == TEnvioPier8::PedidoInserido || envio.Tipo == TEnvioPier8::XmlConcluido;
  if (!envio.Falhou()) return {};
  constexpr qsizetype kTamanhoMaximo = 300;
  QString motivo = (aceito ? envio.MotivoStatus : envio.Detalhe).simplified();
  if (motivo.isEmpty()) motivo = QStringLiteral("sem detalhe");
  if (motivo.size() > kTamanhoMaximo) motivo = motivo.left(kTamanhoMaximo - 1) + QChar(0x2026);
  return motivo + QLatin1Char(';');
}
}  // namespace

int ComandoPier8(const QStringList& argumentos) {
  TOpcoesPier8 opcoes;
  TSaidaComando saida;
  try {
    QStringList args = argumentos;
    saida = RetiraOpcoesSaida(args);
    opcoes = LeOpcoesPier8(args);
    if (saida.EmArquivo() && opcoes.Acao != QLatin1String("consultar"))
      throw ENelErro(QStringLiteral("--formato e --saida valem só para pier8 consultar."));
  } catch (const ENelErro& e) {
    return ErroDeUso(e.Mensagem());
  }
  // Questions are answered from the command line; every text goes to standard error.
  TSessaoComando sessao;
  sessao.Dialogos->RespostaFixa = opcoes.Continuar ? mbYes : mbNo;
  TDMEDI& dados = sessao.Dados;
  if (!dados.ConectaBase(CaminhoEDIIni())) return 1;
  TPier8Pagina pagina(dados.NelDatabase);
  if (!opcoes.Empresa.isEmpty()) {
    // The suffix goes into table names: only a company the ERP lists.
    const QStringList empresas = PatsDasEmpresas(CarregaEmpresas(dados.NelDatabase));
    if (!empresas.contains(opcoes.Empresa))
      return ErroDeUso(
          QStringLiteral("--empresa: empresa desconhecida \"%1\" (%2).").arg(opcoes.Empresa, empresas.join('|')));
  }
  pagina.Tabelas.FEmpresaPat = opcoes.Empresa;
  if (!GaranteCampoStatusEdi(dados.NelDatabase, pagina.Tabelas)) return 1;
  pagina.CarregaConfig();
  pagina.ConsultaPedidos(opcoes.Filtro);
  if (opcoes.Acao == QLatin1String("consultar")) {
    return EntregaRecordSet(pagina.tbPierPed, saida);
  }
  pagina.SelecionaTodos();
  // The window's job, waited for without an event loop: "Deseja Continuar?"
  // is answered on this thread.
  QList<TEnvioPier8> envios;
  std::exception_ptr perdida;
  try {
    envios =
        RodaTrabalho([&](TNelControle& controle) { return pagina.TransmitePedidos(nullptr, TituloJanela, &controle); });
  } catch (const ENelConexaoPerdida&) {
    // The run ended where the connection went: the orders it got to are still told.
    envios = pagina.EnviosDaRodada();
    perdida = std::current_exception();
  }
  bool falhou = false;
  for (const TEnvioPier8& envio : envios) {
    std::printf("%s;%s;%s;%s\n", envio.Numero.toLocal8Bit().constData(), envio.Xml ? "xml" : "pedido",
                Resultado(envio).toLocal8Bit().constData(), Motivo(envio).toLocal8Bit().constData());
    falhou = falhou || envio.Falhou();
  }
  std::fflush(stdout);
  if (perdida) std::rethrow_exception(perdida);
  return falhou ? 1 : 0;
}
