/*
 * Creates a database with one createDatabase call, configured by a parameter block, and closes the
 * attachment that call leaves open. The error of the create stays in st and is raised after the
 * builder has been disposed of.
 */
#include "NelFbCriacao.h"

#include "NelFbCliente.h"
#include "NelSinaisTermino.h"

using namespace Firebird;

void CriaBancoFb(const QString& textoConexao, const QString& usuario, const QString& senha) {
  NelFb::TStatus st;
  IXpbBuilder* dpb = NelFb::Util()->getXpbBuilder(st.P(), IXpbBuilder::DPB, nullptr, 0);
  st.Verifica();
  dpb->insertTag(st.P(), isc_dpb_utf8_filename);
  if (!usuario.isEmpty()) dpb->insertString(st.P(), isc_dpb_user_name, usuario.toUtf8().constData());
  if (!senha.isEmpty()) dpb->insertString(st.P(), isc_dpb_password, senha.toUtf8().constData());
  dpb->insertInt(st.P(), isc_dpb_page_size, 4096);
  dpb->insertInt(st.P(), isc_dpb_sql_dialect, 3);
  dpb->insertString(st.P(), isc_dpb_set_db_charset, "WIN1252");
  dpb->insertString(st.P(), isc_dpb_lc_ctype, "WIN1252");
  if (!st.TemErro()) {
    IProvider* provedor = NelFb::Despachante();
    const QByteArray texto = textoConexao.toUtf8();
    IAttachment* anexo =
        provedor->createDatabase(st.P(), texto.constData(), dpb->getBufferLength(st.P()), dpb->getBuffer(st.P()));
    provedor->release();
    RetomaSinaisTermino();
    if (anexo) {
      // The detach gets a status of its own, so its outcome cannot replace the result of the
      // create that st reports at the end.
      NelFb::TStatus fecha;
      anexo->detach(fecha.P());
      if (fecha.TemErro()) anexo->release();
    }
  }
  dpb->dispose();
  st.Verifica();
}
