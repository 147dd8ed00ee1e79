#pragma once
// "Transmitir" of the Pier8 page: walks the selected orders of the order
// list and sends each one, as an order message or as its invoice XML, to the
// Pier8 service; advances STATUS_EDI in the list and, through the status
// writer, in the ERP. The window, the command line and the tests call this.
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "NelExcecao.h"
#include "NelTrabalho.h"
#include "untAplicacao.h"
#include "untPier8Config.h"
#include "untPier8Json.h"
#include "untPier8Reserva.h"
#include "untPier8Transporte.h"

class TNelRecordSet;

using TItensPorPedido = QHash<QString, QList<TItemPedidoPier8>>;

// What became of one order of the run.
struct TEnvioPier8 {
  enum TTipo {
    PedidoInserido,  // order accepted: status "1"
    XmlConcluido,    // invoice accepted: status "2"
    Recusado,        // the service answered with another status
    SemRetorno,      // the answer held no readable JSON
    Falha,           // transport, HTTP or format error
    Pulado,          // selected, but status "2", or "1" without invoice key or XML
    EmUso,           // another run held the order's row: left to that run
    JaEnviado,       // another run had already moved its status: not sent again
  };
  QString Numero;
  TTipo Tipo = Falha;
  bool Xml = false;            // an invoice message (processaXml)
  QString Detalhe;             // the answer, the raw body or the error, secrets hidden
  bool StatusGravado = false;  // the status writer succeeded
  // The connection went while the status's commit waited for its answer:
  // the ERP may or may not hold the new status.
  bool StatusIncerto = false;
  QString MotivoStatus;  // why an accepted order's status is not (known to be) written

  // Whether the order counts as failed: not accepted (skipped ones do not
  // count), or accepted with its status left unwritten in the ERP.
  bool Falhou() const {
    switch (Tipo) {
      case PedidoInserido:
      case XmlConcluido:
        return !StatusGravado;
      case Pulado:
      case EmUso:
      case JaEnviado:
        return false;
      case Recusado:
      case SemRetorno:
      case Falha:
        return true;
    }
    return true;
  }
};

class TPier8Transmissao {
 public:
  // Stands for AtualizaStatusPedido: writes the status of an order to the
  // ERP, logs the outcome itself and answers whether it was written.
  using TGravaStatus = std::function<bool(const QString& sNumero, const QString& sStatus)>;

  TPier8Transmissao(const TConfigPier8& config, TPier8Transporte& transporte, TGravaStatus gravaStatus,
                    const QString& sTituloJanela = TituloJanela);

  // Claims each order in the ERP before it is posted (none: no claims, for
  // a list that stands for no database).
  void DefineReserva(TPier8Reserva* reserva) { FReserva = reserva; }
  // Told before each ticked order of the run (none: nobody is told): the
  // maximum is the run's ticked orders, the position those before this one,
  // the text names the order (Pier8Msg::EnviandoPedido, EnviandoXml).
  void DefineProgresso(INelProgresso* progresso) { FProgresso = progresso; }
  // The job the run works in (none: it runs to its end): a stop requested
  // there ends the run before the next order.
  void DefineControle(TNelControle* controle) {
    FControle = controle;
    FProgresso = controle;
  }

  // The run over the order list tbPierPed (fields of the Pier8 page) and its
  // item set tbPierPedItens. Ends early when the operator answers No or a
  // stop is requested.
  void TransmitePedidos(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens);
  // The current order as an order message; answers false to stop the run.
  bool ProcessaPedido(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens);
  // The current order's invoice XML; answers false to stop the run.
  bool ProcessaXml(TNelRecordSet& tbPierPed);

  // One entry per order sent in the runs of this object.
  const QList<TEnvioPier8>& Envios() const { return FEnvios; }
  // The text with the API key and the token hidden, as given and in the
  // forms JSON and XML text give them.
  QString OcultaSegredos(QString texto) const;

 private:
  struct TRespostaLida;
  struct TAceite {
    QString Palavra;  // the status word that accepts the message
    QString Status;   // STATUS_EDI the order then takes
    TEnvioPier8::TTipo Tipo;
    QString Mensagem;  // the log line, before " Retorno " and the answer
  };
  TRespostaLida Envia(const QString& sEndereco, const QString& sAcao, const QString& sEnvelope);
  bool TrataResposta(TNelRecordSet& tbPierPed, TEnvioPier8& envio, const TRespostaLida& lida, const QString& titulo,
                     const TAceite& aceite);
  bool Reserva(TNelRecordSet& tbPierPed, TEnvioPier8& envio, const QString& sStatusListado, const QString& titulo);
  bool Pergunta(const QString& sNumero) const;
  void Registra(const QString& sMensagem, const QString& sTitulo, const QString& sTipo) const;
  void GravaStatusNoRegistro(TNelRecordSet& tbPierPed, const QString& sStatus);
  // What became of the order whose step lost the database connection (the
  // run then ends; its top writes the connection's line to the log).
  void PerdeuConexao(TEnvioPier8& envio, const ENelConexaoPerdida& erro, const QString& titulo) const;
  TEnvioPier8& NovoEnvio(const QString& sNumero, bool bXml);

  TConfigPier8 FConfig;
  TPier8Transporte& FTransporte;
  TGravaStatus FGravaStatus;
  TPier8Reserva* FReserva = nullptr;
  INelProgresso* FProgresso = nullptr;
  TNelControle* FControle = nullptr;
  const TItensPorPedido* FItensDaRodada = nullptr;  // during TransmitePedidos
  QString FTituloJanela;
  QStringList FFormasSegredo;  // what OcultaSegredos hides
  QList<TEnvioPier8> FEnvios;
};

// The order record and its items (the item records whose NUMERO is the
// order's, walked from first to last) as the order message needs them.
TPedidoPier8 LePedidoPier8(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens);
// The items of every order in the item set (its filter aside), by order
// number, each order's in record order.
TItensPorPedido LeItensPorPedido(TNelRecordSet& tbPierPedItens);
