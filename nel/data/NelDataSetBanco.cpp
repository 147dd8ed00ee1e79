#include "NelDataSetBanco.h"

#include "NelClassesCampo.h"

void TNelDataSetBanco::CarregaResultado(TNelCustomDatabase& conexao, const QString& sql, quint32 limiteMs) {
  Carrega(conexao, [&] { conexao.ExecutaComando(sql, this, limiteMs); });
}

void TNelDataSetBanco::CarregaResultado(TNelCustomDatabase& conexao, TNelComandoPreparado& comando,
                                        const QList<QVariant>& valores, quint32 limiteMs) {
  Carrega(conexao, [&] { conexao.ExecutaPreparado(comando, valores, this, limiteMs); });
}

template <typename Executa>
void TNelDataSetBanco::Carrega(TNelCustomDatabase& conexao, Executa executa) {
  if (Active()) Close();
  FCarregando = &conexao;
  try {
    executa();
  } catch (...) {
    FCarregando = nullptr;
    if (Active()) Close();
    throw;
  }
  FCarregando = nullptr;
  TerminaCarga();
}

void TNelDataSetBanco::Colunas(const QList<TNelColunaDriver>& colunas) {
  const TNelFormatOptions& formato = FCarregando->FormatOptions();
  FieldDefs().Clear();
  Fields().Clear();
  for (const TNelColunaDriver& c : colunas) {
    const TNelTipoDado tipo =
        formato.OwnMapRules ? AplicaMapeamento(formato.MapRules, c.Tipo, c.Precisao, c.Escala, c.Tamanho) : c.Tipo;
    const TNelFieldType tipoCampo = TipoCampoDoDado(tipo, c.FixoEmBrancos);
    const bool texto = tipoCampo == ftString || tipoCampo == ftFixedChar || tipoCampo == ftWideString;
    // A repeated column name gets a suffix, so every column stays reachable by name.
    QString nome = c.Nome;
    for (int n = 1; FieldDefs().IndexOf(nome) >= 0; ++n) nome = c.Nome + QLatin1Char('_') + QString::number(n);
    TNelFieldDef& def = FieldDefs().Add(nome, tipoCampo, texto ? c.Tamanho : 0);
    def.Precision = c.Precisao;
    AjustaDefinicao(def);
  }
  CreateDataSet();
  for (int i = 0; i < Fields().Count(); ++i) AjustaCampo(Fields()[i]);
  IniciaCarga();
}

void TNelDataSetBanco::Momento(int c, QDate data, QTime hora) {
  // The record set keeps date and time as a zone-less count: the parts go
  // there directly, with no QDateTime (and no time zone) on every row.
  CarregaMomento(c, data, hora);
}
