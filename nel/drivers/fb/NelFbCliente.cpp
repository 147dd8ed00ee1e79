#include "NelFbCliente.h"

#include <vector>

#include "NelEstacao.h"
#include "NelFusoHorario.h"

using namespace Firebird;

namespace NelFb {

IMaster* Master() {
  static IMaster* master = [] {
    FixaFusoHorario();
    return fb_get_master_interface();
  }();
  return master;
}

namespace {
// Refuses the shutdown the client library starts when a signal reaches its own
// handler: the engine installs it again after the program took the signals
// back (it then calls the program's handler before its own).
int RecusaDesligarPorSinal(const int motivo, const int, void*) { return motivo == fb_shutrsn_signal ? 1 : 0; }
}  // namespace

IProvider* Despachante() {
  static const bool recusa = [] {
    ISC_STATUS_ARRAY status{};
    return fb_shutdown_callback(status, RecusaDesligarPorSinal, fb_shut_confirmation, nullptr) == 0;
  }();
  (void)recusa;
  return Master()->getDispatcher();
}

IUtil* Util() {
  static IUtil* util = Master()->getUtilInterface();
  return util;
}

TStatus::TStatus() : FStatus(Master()->getStatus()), FWrapper(FStatus) {}
TStatus::~TStatus() { FWrapper.dispose(); }

bool TStatus::TemErro() const { return const_cast<CheckStatusWrapper&>(FWrapper).getState() & IStatus::STATE_ERRORS; }

void TStatus::Verifica() {
  if (!TemErro()) return;
  ENelErroDriver erro = ErroDoStatus(&FWrapper);
  FWrapper.init();
  throw erro;
}

namespace {
bool Contem(const intptr_t* vetor, long codigo) {
  for (const intptr_t* p = vetor; p && *p != isc_arg_end;) {
    const intptr_t tipo = *p++;
    if (tipo == isc_arg_cstring) {
      p += 2;
      continue;
    }
    if (tipo == isc_arg_gds && *p == codigo) return true;
    ++p;
  }
  return false;
}
}  // namespace

ENelErroDriver ErroDoStatus(IStatus* status) {
  const intptr_t* vetor = status->getErrors();
  const long codigo = (vetor && vetor[0] == isc_arg_gds) ? static_cast<long>(vetor[1]) : 0;
  std::vector<char> texto(4096);
  Util()->formatStatus(texto.data(), static_cast<unsigned>(texto.size()), status);
  // The server writes its messages in the connection's character set.
  QString mensagem = DeAnsi(texto.data(), static_cast<qsizetype>(qstrnlen(texto.data(), texto.size()))).trimmed();
  TNelCausaErro causa = TNelCausaErro::Outra;
  // The link broke, or the server or an administrator ended the attachment.
  const bool perdida = Contem(vetor, isc_network_error) || Contem(vetor, isc_net_read_err) ||
                       Contem(vetor, isc_net_write_err) || Contem(vetor, isc_lost_db_connection) ||
                       Contem(vetor, isc_conn_lost) || Contem(vetor, isc_att_shutdown) || Contem(vetor, isc_shutdown) ||
                       Contem(vetor, isc_net_server_shutdown);
  if (perdida) {
    causa = TNelCausaErro::ConexaoPerdida;
  } else if (Contem(vetor, isc_cancelled)) {
    causa = TNelCausaErro::Cancelado;
  } else if (Contem(vetor, isc_deadlock) || Contem(vetor, isc_update_conflict)) {
    causa = TNelCausaErro::Deadlock;
  } else if (Contem(vetor, isc_lock_conflict) || Contem(vetor, isc_lock_timeout)) {
    // A table or row reservation held by another transaction: the retrying
    // execution treats it as the deadlock it usually is.
    causa = TNelCausaErro::ConflitoBloqueio;
    if (!mensagem.contains(QLatin1String("deadlock"), Qt::CaseInsensitive))
      mensagem = QStringLiteral("deadlock: ") + mensagem;
  }
  return ENelErroDriver(mensagem, causa, codigo);
}

}  // namespace NelFb
