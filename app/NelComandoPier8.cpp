// nel-edi pier8 consultar|transmitir: the Pier8 page without a window, for
// scheduled runs. "transmitir" lists as "Consultar" does, ticks every listed
// order and sends them.
#include <cstdio>

#include "NelComandos.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelIniFile.h"
#include "NelSaidaTexto.h"
#include "NelSessaoComando.h"
#include "TOpcoesPier8.h"
#include "TPier8Pagina.h"
#include "untDMEDI.h"
#include "untInicio.h"

namespace {
const char* Resultado(TEnvioPier8::TTipo tipo) {
  switch (tipo) {
    case TEnvioPier8::PedidoInserido:
      return "pedido inserido";
    case TEnvioPier8::XmlConcluido:
      return "xml concluido";
    case TEnvioPier8::Recusado:
      return "recusado";
    case TEnvioPier8::SemRetorno:
      return "sem retorno";
    case TEnvioPier8::Falha:
      return "falha";
    case TEnvioPier8::Pulado:
      return "pulado";
  }
  return "";
}
}  // namespace

int ComandoPier8(const QStringList& args) {
  TOpcoesPier8 opcoes;
  try {
    opcoes = LeOpcoesPier8(args);
  } catch (const ENelErro& e) {
    return ErroDeUso(e.Mensagem());
  }
  // Questions are answered from the command line; every text goes to standard error.
  TSessaoComando sessao;
  sessao.Dialogos->RespostaFixa = opcoes.Continuar ? mbYes : mbNo;
  TDMEDI& dados = sessao.Dados;
  if (!dados.ConectaBase(CaminhoEDIIni())) return 1;
  TPier8Pagina pagina(dados.NelDatabase);
  if (!GaranteCampoStatusEdi(dados.NelDatabase, pagina.Tabelas)) return 1;
  pagina.Tabelas.FEmpresaPat = opcoes.Empresa;
  pagina.Config = CarregaConfigPier8();
  pagina.btnPierConsClick(opcoes.Filtro);
  if (opcoes.Acao == QLatin1String("consultar")) {
    ImprimeRecordSet(pagina.tbPierPed);
    return 0;
  }
  pagina.SelecionaTodos();
  bool falhou = false;
  for (const TEnvioPier8& envio : pagina.btnPierTransClick()) {
    std::printf("%s;%s;%s;\n", envio.Numero.toLocal8Bit().constData(), envio.Xml ? "xml" : "pedido",
                Resultado(envio.Tipo));
    falhou = falhou || envio.Falhou();
  }
  std::fflush(stdout);
  return falhou ? 1 : 0;
}
