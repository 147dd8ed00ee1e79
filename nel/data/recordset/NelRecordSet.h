#pragma once
// The in-memory record set behind every grid: the client kind
// (TNelClientDataSet) and the memory-table kind (TNelMemTable) share this
// class; the query and the table derive from it as well.
//
// Rows live in a shared column store; each record set is a cursor over it
// with its own position, filter and order (a clone shares the store).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "NelField.h"

class TNelRecordSet;
struct TNelDados;
struct TNelCursorInterno;

enum TNelDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What a record set is, for the rules of the grid (sorting, colour scale,
// import apply to the in-memory kinds only).
enum class TNelTipoRecordSet { ClientDataSet, MemTable, Query, Table };

using TNelDataSetNotifyEvent = std::function<void(TNelRecordSet&)>;

// Index options.
enum TNelIndexOption : unsigned { ixPrimary = 1, ixUnique = 2, ixDescending = 4, ixCaseInsensitive = 8 };
using TNelIndexOptions = unsigned;

// A named index: fields and descending fields as ";"-separated lists
// ("CODIGO;NOME;"). Descending applies to DescFields; with DescFields empty
// and ixDescending set, to every field. Active matters for the memory table.
struct TNelIndexDef {
  QString Name;
  QString Fields;
  QString DescFields;
  QString CaseInsFields;
  TNelIndexOptions Options = 0;
  bool Active = false;
};

// The index definitions of the client kind (IndexDefs) and the indexes of
// the memory-table kind (Indexes). Entries keep their address until removed.
class TNelIndexDefs {
 public:
  TNelIndexDef& Add(const QString& nome, const QString& campos, TNelIndexOptions opcoes = 0);
  TNelIndexDef& AddIndexDef();                   // a blank entry to fill in
  TNelIndexDef& Find(const QString& nome);       // raises when absent
  TNelIndexDef* FindIndex(const QString& nome);  // nullptr when absent
  int IndexOf(const QString& nome) const;        // ignoring case
  void Delete(int i);
  void Clear() { FItens.clear(); }
  int Count() const { return static_cast<int>(FItens.size()); }
  TNelIndexDef& operator[](int i) const { return *FItens.at(i); }
  void Update() {}  // definitions are always current in memory

 private:
  std::vector<std::unique_ptr<TNelIndexDef>> FItens;
};

// What changed, for a model that follows the record set. Rows are positions
// among the visible (filtered, ordered) rows, counted from 0, after the
// change. Notices stop while controls are disabled; the last
// EnableControls then sends one Dados notice.
enum class TNelAvisoTipo {
  Estrutura,      // opened, closed, fields changed: columns and rows are new
  Dados,          // rows changed wholesale (filter, order, emptying, bulk fill)
  LinhaInserida,  // one row appeared at Linha
  LinhaRemovida,  // the row at Linha went away
  LinhaAlterada,  // values of the row at Linha changed
  Cursor,         // the current record moved to Linha (-1: none)
  Estado,         // browse/edit/insert state changed
  Destruido       // the record set is being destroyed
};
struct TNelAviso {
  TNelAvisoTipo Tipo;
  int Linha = -1;
};
class INelObservadorRecordSet {
 public:
  virtual ~INelObservadorRecordSet() = default;
  virtual void RecordSetMudou(TNelRecordSet& recordSet, const TNelAviso& aviso) = 0;
};

// The whole data of a record set as one value: field definitions and rows.
// Copies are cheap and never change.
class TNelDataPacket {
 public:
  TNelDataPacket();
  bool IsEmpty() const;  // no packet at all (never read from a set)
  int RecordCount() const;
  const TNelFieldDefs& FieldDefs() const;

 private:
  friend class TNelRecordSet;
  std::shared_ptr<const TNelDados> FDados;
};

// A position remembered across moves (GetBookmark / GotoBookmark).
using TNelBookmark = qint64;

class TNelRecordSet {
 public:
  explicit TNelRecordSet(TNelTipoRecordSet tipo = TNelTipoRecordSet::ClientDataSet);
  virtual ~TNelRecordSet();
  TNelRecordSet(const TNelRecordSet&) = delete;
  TNelRecordSet& operator=(const TNelRecordSet&) = delete;

  virtual TNelTipoRecordSet Tipo() const { return FTipo; }
  bool EhClientDataSet() const { return Tipo() == TNelTipoRecordSet::ClientDataSet; }
  bool EhMemTable() const { return Tipo() == TNelTipoRecordSet::MemTable; }
  bool EhMemoria() const { return EhClientDataSet() || EhMemTable(); }
  const QString& Name() const { return FNome; }
  void SetName(const QString& nome) { FNome = nome; }

  // Structure and life.
  TNelFieldDefs& FieldDefs() { return FFieldDefs; }
  TNelFields& Fields() { return FFields; }
  const TNelFields& Fields() const { return FFields; }
  int FieldCount() const { return FFields.Count(); }
  TNelField& FieldByName(const QString& nome) const { return FFields.FieldByName(nome); }
  TNelField* FindField(const QString& nome) const { return FFields.FindField(nome); }
  // Creates the empty set from FieldDefs (or from the existing field objects
  // when FieldDefs is empty) and opens it. Field objects of the same name
  // keep their settings and handlers.
  void CreateDataSet();
  virtual void Open();   // creates from the definitions when there is no data
  virtual void Close();  // drops the rows (a clone only lets go of them)
  bool Active() const;
  void SetActive(bool ativo) { ativo ? Open() : Close(); }
  TNelDataSetState State() const;
  // Removes every row; definitions, fields, filter text and switch, and order stay.
  void EmptyDataSet();
  virtual bool CanModify() const { return !FReadOnly; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }

  // Editing.
  void Append();
  void Insert() { Append(); }  // new rows always join the natural order at its end
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  bool Modified() const;
  void CheckBrowseMode();  // posts a pending edit or insert

  // Navigation among the visible rows.
  void First();
  void Next();
  void Prior();
  void Last();
  int MoveBy(int distancia);
  bool Eof() const;
  bool Bof() const;
  bool IsEmpty() const { return RecordCount() == 0; }
  int RecordCount() const;
  int RecNo() const;  // 1-based; 0 when empty; -1 while inserting
  void SetRecNo(int numero);
  TNelBookmark GetBookmark() const;  // -1 when there is no current record
  bool BookmarkValid(TNelBookmark marca) const;
  void GotoBookmark(TNelBookmark marca);  // raises when the row is gone

  // Exact, case-sensitive search among the visible rows; "A;B" with one value
  // per field (a QVariantList). The found row (the first in the current
  // order) becomes current. A null text field matches ''; a value the field's
  // type cannot hold matches nothing. Answered from a hash index: O(1).
  bool Locate(const QString& campos, const QVariant& valores);

  // Filter text plus switch; the text is read when filtering is on (a text
  // it cannot read raises, naming the position, and changes nothing).
  // Changing either goes to the first visible row without AfterScroll.
  const QString& Filter() const { return FFiltro; }
  void SetFilter(const QString& texto);
  bool Filtered() const { return FFiltrado; }
  void SetFiltered(bool ligado);

  // Order.
  const QString& IndexFieldNames() const { return FIndexFieldNames; }
  void SetIndexFieldNames(const QString& campos);  // "A;B", "A DESC", "A:D"; " ASC" is dropped
  const QString& IndexName() const { return FIndexName; }
  void SetIndexName(const QString& nome);
  TNelIndexDefs& IndexDefs() { return FIndexDefs; }  // client kind
  TNelIndexDefs& Indexes() { return FIndexDefs; }    // memory-table kind (same list)
  bool IndexesActive() const { return FIndexesActive; }
  void SetIndexesActive(bool ativo);

  // Clone: shares the rows, with its own position, filter and order. With
  // reset the clone covers all rows in natural order; otherwise it takes
  // over the source's filter and order (keepSettings: keeps its own).
  void CloneCursor(TNelRecordSet& origem, bool bReset, bool bKeepSettings = false);

  // The whole data as one value.
  TNelDataPacket Data() const;
  void SetData(const TNelDataPacket& pacote);
  // As SetData(origem.Data()) without copying the rows: this set takes them
  // over and `origem` is closed (a set filled elsewhere, handed over whole).
  void TomaDados(TNelRecordSet& origem);

  // Bound controls.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FControlesDesligados > 0; }
  void AdicionaObservador(INelObservadorRecordSet* observador);
  void RemoveObservador(INelObservadorRecordSet* observador);

  // Random access for a model: the visible row linha (from 0), without
  // moving the cursor. The row being edited shows its pending values.
  QVariant Valor(int linha, int campo) const;
  bool ValorNulo(int linha, int campo) const;
  QString TextoExibicao(int linha, int campo) const;  // DisplayText of that cell
  int LinhaAtual() const;                             // position of the current record, -1 when none

  // Events. Assign an empty function to detach a handler.
  TNelDataSetNotifyEvent BeforeScroll;
  TNelDataSetNotifyEvent AfterScroll;
  TNelDataSetNotifyEvent OnNewRecord;
  TNelDataSetNotifyEvent BeforePost;
  TNelDataSetNotifyEvent AfterPost;
  TNelDataSetNotifyEvent BeforeDelete;
  TNelDataSetNotifyEvent AfterDelete;
  TNelDataSetNotifyEvent AfterCancel;

 protected:
  // Fast fill for subclasses (the query): define the fields, CreateDataSet,
  // then IniciaCarga; append rows with CarregaLinha or NovaLinhaCarga plus
  // Carrega*; TerminaCarga sends one Dados notice and puts the cursor on the
  // first row. No events or notices run in between.
  void IniciaCarga();
  void CarregaLinha(const QVariant* valores, int quantidade);
  void NovaLinhaCarga();
  void CarregaValor(int campo, const QVariant& valor);
  void CarregaTexto(int campo, QStringView texto);
  void CarregaInteiro(int campo, qint64 valor);
  void CarregaReal(int campo, double valor);
  void CarregaMomento(int campo, const QDateTime& valor);
  void CarregaMomento(int campo, QDate data, QTime hora);  // a time stamp with no zone
  void CarregaNulo(int campo);
  void TerminaCarga();
  void DisparaAfterScroll();

  // Hooks for record sets backed by a database: run inside Post (after
  // BeforePost, before the row is stored; fields show the new values) and
  // inside Delete (before the row goes). Throwing rejects the operation.
  virtual void AntesDeGravarLinha(bool bNovo) {}
  virtual void AntesDeExcluirLinha() {}

 private:
  friend class TNelField;
  friend struct TNelCursorInterno;
  QVariant LeValor(int campo) const;
  QVariant LeValorAntigo(int campo) const;
  void GravaValor(TNelField& campo, const QVariant& valor);
  void ReconstroiCampos();
  void AplicaConfiguracao();
  void AplicaOrdem();
  void MudaOrdem(QString& alvo, const QString& valor, QString& outro);
  void Dispara(const TNelDataSetNotifyEvent& evento);
  void VerificaAtivo() const;

  TNelTipoRecordSet FTipo;
  QString FNome;
  TNelFieldDefs FFieldDefs;
  TNelFields FFields;
  TNelIndexDefs FIndexDefs;
  QString FFiltro;
  bool FFiltrado = false;
  QString FIndexFieldNames;
  QString FIndexName;
  bool FIndexesActive = true;
  bool FReadOnly = false;
  int FControlesDesligados = 0;
  std::unique_ptr<TNelCursorInterno> F;
};

class TNelClientDataSet : public TNelRecordSet {
 public:
  TNelClientDataSet() : TNelRecordSet(TNelTipoRecordSet::ClientDataSet) {}
};

class TNelMemTable : public TNelRecordSet {
 public:
  TNelMemTable() : TNelRecordSet(TNelTipoRecordSet::MemTable) {}
};
