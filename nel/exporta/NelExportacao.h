#pragma once
// What every export and the text import do around their writer, for the
// grid and the command line alike: the save (open) dialog, the format's
// name rule, the busy cursor with the record set's controls quiet, the file
// saved whole under its name, the success message.
#include <QList>
#include <QString>
#include <functional>

#include "NelDialogoArquivo.h"
#include "NelExportaPDF.h"
#include "NelExportaPlanilha.h"

class TNelRecordSet;

enum class TNelFormatoExp { Txt, Html, Xml, Doc, Xlsx };

// The save dialog of the exports and the open dialog of the import: the file
// name shown the next time (the last chosen, with its extension), and the
// screen the data comes from, which names the file suggested the first time
// ("Pedidos 18-12-2026.txt").
struct TNelArquivoExp {
  QString Nome;
  QString Tela;
};

// The save dialog of an export: the last folder an export of this home went
// to (the first time, the home's "Exportacoes" folder when there is one, else
// the user's documents), the format's own filter, and the name chosen before
// or the one suggested.
TNelPedidoArquivo PedidoSalvarExportacao(const TNelArquivoExp& dialogo, const QString& extensao, const QString& filtro);

// How the writing of an export runs, once the name is chosen: by default here
// and now, with no progress; the grid hands it to a job on a worker and waits
// for it in the window, the writer telling the job's progress. An error of
// the writing comes out of it as from the writing itself.
using TNelEscrita = std::function<void(INelProgresso* progresso)>;
using TNelRodaEscrita = std::function<void(const TNelEscrita& escrita)>;

// Nothing happens for a missing, closed or empty record set or when the
// dialog is cancelled (false); a document of more than 63 fields shows the
// field-count message and is not made. Text, HTML and XML raise their errors
// (the caller shows them); the document and the spreadsheet show their
// failure message themselves and return false. Columns matter to the
// spreadsheet only: empty, every field.
bool ExportaRecordSet(TNelRecordSet* dados, TNelFormatoExp formato, TNelArquivoExp& dialogo,
                      const QList<TNelColunaExp>& colunas = {}, const TNelRodaEscrita& roda = {});

// The name the file is written under: ".txt", ".htm", ".xml", ".doc"
// appended when the name holds that text nowhere (case counts); ".xlsx" when
// the name has no extension at all.
QString NomeComExtensao(const QString& nome, TNelFormatoExp formato);

// The PDF report: the save dialog (".pdf" added to a name without
// extension), the report of every row (an empty record set gives one page
// with header and footer), "PDF gerado com sucesso.", then the file is handed
// to the desktop to open (AbreArquivoNoDesktop). Errors are raised.
bool ExportaPDF(TNelRecordSet* dados, const TNelRelatorioPDF& relatorio, TNelArquivoExp& dialogo,
                const TNelRodaEscrita& roda = {});

// How a finished report reaches the user: by default the desktop opens it
// (the user prints from the viewer) where there is a display, and nothing
// happens under the offscreen or minimal platform. The command line and the
// tests put their own in place; nullptr restores the default.
// It tells whether the file was handed on; when no program could take it
// ("Unable to detect a launcher"), the success message says where the file is.
using TNelAbreArquivo = std::function<bool(const QString& caminho)>;
void DefineAbreArquivo(TNelAbreArquivo abre);
bool AbreArquivoNoDesktop(const QString& caminho);
