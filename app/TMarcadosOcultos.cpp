/*
 * Keeps a label in the status bar in step with a set of record sets by observing them. A notice of
 * changed data or structure leads to a full recount over every list, and the label shows only
 * while the sum is above zero. The count for one list is the difference between two walks over
 * cloned cursors, so the list's own current row is not used for it. The constructor registers the
 * observer with each list and the destructor takes it back.
 */
#include "TMarcadosOcultos.h"

#include <QLabel>
#include <QStatusBar>

TMarcadosOcultos::TMarcadosOcultos(QStatusBar* barra, const QList<TNelRecordSet*>& listas)
    : QObject(barra), FRotulo(new QLabel(barra)), FListas(listas) {
  FRotulo->setObjectName(QStringLiteral("lblMarcadosOcultos"));
  FRotulo->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
  barra->addPermanentWidget(FRotulo);
  FRotulo->hide();
  for (TNelRecordSet* lista : FListas) lista->AdicionaObservador(this);
}

TMarcadosOcultos::~TMarcadosOcultos() {
  for (TNelRecordSet* lista : FListas) lista->RemoveObservador(this);
}

int TMarcadosOcultos::Ocultos(TNelRecordSet& lista) {
  if (!lista.Active() || !lista.Filtered() || lista.Filter().isEmpty()) return 0;
  const QString campo = lista.FindField(QStringLiteral("SELECIONAR")) ? QStringLiteral("SELECIONAR")
                        : lista.FindField(QStringLiteral("SEL"))      ? QStringLiteral("SEL")
                                                                      : QString();
  if (campo.isEmpty()) return 0;
  auto marcados = [&](bool filtrado) {
    TNelClientDataSet cursor;
    cursor.CloneCursor(lista, false);
    cursor.SetFiltered(filtrado);
    const TNelField& sel = cursor.FieldByName(campo);
    int n = 0;
    for (cursor.First(); !cursor.Eof(); cursor.Next())
      if (sel.AsString() == QLatin1String("S")) ++n;
    return n;
  };
  // With 5 rows ticked in all and 3 of them passing the filter, this gives 5 - 3 = 2.
  return marcados(false) - marcados(true);
}

void TMarcadosOcultos::RecordSetMudou(TNelRecordSet& recordSet, const TNelAviso& aviso) {
  switch (aviso.Tipo) {
    // The removal comes before the recount, so Conta no longer reaches the record set that is
    // going away.
    case TNelAvisoTipo::Destruido:
      FListas.removeAll(&recordSet);
      Conta();
      break;
    case TNelAvisoTipo::Estrutura:
    case TNelAvisoTipo::Dados:
    case TNelAvisoTipo::LinhaAlterada:
    case TNelAvisoTipo::LinhaRemovida:
      Conta();
      break;
    default:
      break;
  }
}

void TMarcadosOcultos::Conta() {
  int ocultos = 0;
  for (TNelRecordSet* lista : FListas) ocultos += Ocultos(*lista);
  FRotulo->setText(ocultos == 1 ? QStringLiteral("1 marcado oculto pelo filtro")
                                : QStringLiteral("%1 marcados ocultos pelo filtro").arg(ocultos));
  FRotulo->setVisible(ocultos > 0);
}
