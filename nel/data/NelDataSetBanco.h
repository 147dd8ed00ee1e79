#pragma once
// What the query and the table share: a record set bound to a connection,
// filled in one pass from a statement's result.
#include "NelDatabase.h"
#include "NelDriver.h"
#include "NelRecordSet.h"

class TNelDataSetBanco : public TNelRecordSet, protected TNelDestinoLinhas {
 public:
  explicit TNelDataSetBanco(TNelTipoRecordSet tipo) : TNelRecordSet(tipo) {}

  // The platform connection (design-time link); the query's Database sets it too.
  TNelCustomDatabase* Connection() const { return FConnection; }
  void SetConnection(TNelCustomDatabase* conexao) { FConnection = conexao; }

 protected:
  // Runs sql on the connection and loads its rows as this record set's data.
  void CarregaResultado(TNelCustomDatabase& conexao, const QString& sql, quint32 limiteMs);
  // The same from a prepared statement run with these values.
  void CarregaResultado(TNelCustomDatabase& conexao, TNelComandoPreparado& comando, const QList<QVariant>& valores,
                        quint32 limiteMs);
  // Trailing blanks of CHAR values are dropped (the query) or kept (the table).
  bool FAparaBrancos = true;
  // Called for each field definition before the fields are created.
  virtual void AjustaDefinicao(TNelFieldDef&) {}
  virtual void AjustaCampo(TNelField&) {}

 private:
  template <typename Executa>
  void Carrega(TNelCustomDatabase& conexao, Executa executa);
  void Colunas(const QList<TNelColunaDriver>& colunas) override;
  void NovaLinha() override { NovaLinhaCarga(); }
  void Nulo(int c) override { CarregaNulo(c); }
  void Texto(int c, QStringView texto) override { CarregaTexto(c, texto); }
  void Inteiro(int c, qint64 valor) override { CarregaInteiro(c, valor); }
  void Real(int c, double valor) override { CarregaReal(c, valor); }
  void Valor(int c, const QVariant& valor) override { CarregaValor(c, valor); }
  void Momento(int c, QDate data, QTime hora) override;
  bool AparaBrancos() const override { return FAparaBrancos; }

  QPointer<TNelCustomDatabase> FConnection;
  TNelCustomDatabase* FCarregando = nullptr;
};
