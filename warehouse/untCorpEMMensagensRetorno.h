/*
 * Supplies the texts for reading the operator's return files and booking stock from them: FTP
 * access, return codes, refused lines or files, and the result of each booking. The functions
 * place file, line, order or product in a fixed sentence, and they neither log nor decide
 * anything. A text often states what becomes of the file, such as staying on the server or moving
 * to Lidos, so it must match what the caller really did. Constants ending in a space or colon are
 * openings to be completed.
 */
#pragma once
// The texts of the operator's return files and of the stock booking.
#include <QString>

namespace ArmazemRetornoMsg {
inline const QString TituloSincronizando = QStringLiteral("SincronizandoDados");
inline const QString Conectado = QStringLiteral("Conectado no FTP.");
inline const QString LogSemConexao = QStringLiteral("Não foi possível conectar no FTP. ");
// Differs from LogSemConexao in its wording, so a search of the log for one does not find the
// other.
inline const QString LogSemConexaoNotas = QStringLiteral("Não foi possível conecta no FTP. ");
inline const QString SemConexao = QStringLiteral("Não foi possível conectar no FTP. ");
// Same sentence as SemPasta but with a trailing space, which lets the log line take a cause after
// it.
inline const QString LogSemPasta = QStringLiteral("Não foi possível achar a pasta no FTP, para a busca dos arquivos. ");
inline const QString SemPasta = QStringLiteral("Não foi possível achar a pasta no FTP, para a busca dos arquivos.");
inline const QString DocumentoOk = QStringLiteral("Documento Ok");
inline const QString CancelamentoSeparacao = QStringLiteral("Cancelamento Separação Pedido");
inline const QString Separacao = QStringLiteral("Separação Pedido");
inline const QString EstoqueInsuficiente = QStringLiteral("Estoque Insuficiente");
inline const QString Embarque = QStringLiteral("Embarque Pedido");
inline const QString CancelamentoEmbarque = QStringLiteral("Cancelamento Embarque Pedido");
// An opening only: CodigoDesconhecidoNaLinha completes it with the code, the file and the line.
inline const QString CodigoDesconhecido = QStringLiteral("Código de retorno desconhecido: ");
// The destination folder's name must follow, since the sentence stops at "para pasta ".
inline const QString ErroMoverSeparacao =
    QStringLiteral("Não foi possível mover o arquivo de retorno da separacao dos pedidos para pasta ");
inline QString Movido(const QString& nome) {
  return QStringLiteral("Arquivo ") + nome + QStringLiteral(" movido para pasta retorno.");
}
// The order is left for the next reading, not refused. The error text goes last, unpunctuated.
inline QString SeparacaoEmOutraLeitura(const QString& pedido, const QString& erro) {
  return QStringLiteral("Pedido ") + pedido +
         QStringLiteral(" em separação por outra leitura; fica para a próxima leitura. ") + erro;
}
inline QString NaoMovido(const QString& nome) {
  return QStringLiteral("Arquivo ") + nome +
         QStringLiteral(" enviado para o ftp, porém não foi possível mover para pasta de retorno.");
}
inline QString NomeIgnorado(const QString& nome) {
  return QStringLiteral("O nome de arquivo ") + nome + QStringLiteral(" da listagem do FTP não é válido; ignorado.");
}
// Reading the confirmation folders.
inline QString LinhaIlegivel(const QString& pasta, const QString& linha) {
  return QStringLiteral("Linha da listagem do FTP não reconhecida (pasta ") + pasta + QStringLiteral("): ") + linha;
}
// The arg call binds to the last literal alone, not to the whole sum, so a percent sign in the
// folder's name is never taken for a marker. With 3 files left the text ends in "deixou 3
// arquivo(s) nela."
inline QString PastaVazia(const QString& pasta, qsizetype deixados) {
  return QStringLiteral("Aviso: a pasta ") + pasta +
         QStringLiteral(" do FTP não listou nenhum arquivo, mas a leitura anterior deixou %1 arquivo(s) nela.")
             .arg(deixados);
}
inline QString ArquivoSumiu(const QString& nome) {
  return QStringLiteral("O arquivo ") + nome +
         QStringLiteral(" saiu do FTP depois da listagem (lido por outra leitura); ignorado.");
}
inline QString ArquivoMudando(const QString& nome) {
  return QStringLiteral("O arquivo ") + nome +
         QStringLiteral(" mudou no FTP entre duas listagens (ainda sendo gravado); fica para a próxima leitura.");
}
inline QString SemQuebraFinal(const QString& nome) {
  return QStringLiteral("O arquivo ") + nome +
         QStringLiteral(" não termina com quebra de linha (incompleto); fica para a próxima leitura.");
}
inline QString LinhaCurta(const QString& nome, int linha, int tamanho, int minimo) {
  // The values go in through one arg call, which fills the markers in a single pass: a file name
  // containing "%3" is kept as it is. That overload takes strings only, hence QString::number
  // around the integers. The line comes before the file here, although the parameters have the
  // file first.
  return QStringLiteral(
             "A linha %1 do arquivo %2 tem %3 caracteres, menos que os %4 que a leitura usa; arquivo não "
             "tratado.")
      .arg(QString::number(linha), nome, QString::number(tamanho), QString::number(minimo));
}

// Lines and files not handled: each named with its file and line.
inline QString LinhaEmBranco(const QString& nome, int linha) {
  return QStringLiteral("A linha %1 do arquivo %2 está em branco; ignorada.").arg(QString::number(linha), nome);
}
// A field the layout's check refuses: the file books nothing and stays on the server.
inline QString LinhaRecusada(const QString& nome, int linha, int posicao, const QString& campo, const QString& valor,
                             const QString& motivo) {
  // Six markers are filled in one pass, which matters because campo, valor and motivo carry text
  // that may itself contain a percent sign. motivo should come without a full stop, as one follows
  // it.
  return QStringLiteral(
             "O arquivo %1 foi recusado: linha %2, posição %3, %4=\"%5\": %6. Nada foi lançado; o arquivo "
             "fica no FTP.")
      .arg(nome, QString::number(linha), QString::number(posicao), campo, valor, motivo);
}
inline QString CodigoDesconhecidoNaLinha(const QString& codigo, const QString& nome, int linha) {
  return CodigoDesconhecido + codigo + QStringLiteral(" (arquivo %1, linha %2)").arg(nome, QString::number(linha));
}
inline QString ForaDaConsulta(const QString& nome, int linha, const QString& pedido) {
  // Says that handling stopped at this line, so the lines before it may have been handled. Compare
  // LinhaRecusada, where nothing of the file is booked.
  return QStringLiteral(
             "A linha %1 do arquivo %2 é do pedido %3, que não está na consulta; o arquivo não foi tratado a "
             "partir dela.")
      .arg(QString::number(linha), nome, pedido);
}
// The order is quoted here, so an empty or blank-padded number read from the line stays visible.
inline QString ForaDoErp(const QString& nome, int linha, const QString& pedido) {
  return QStringLiteral(
             "A linha %1 do arquivo %2 é do pedido \"%3\", que não existe no ERP; o arquivo não foi tratado a "
             "partir dela.")
      .arg(QString::number(linha), nome, pedido);
}
inline QString ItemForaDoPedido(const QString& nome, int linha, const QString& pedido, const QString& produto) {
  // The arguments follow the sentence, product before order, which is the reverse of the parameter
  // list. Only this line is ignored, not the rest of the file.
  return QStringLiteral("A linha %1 do arquivo %2 é do produto %3, que não está entre os itens do pedido %4; ignorada.")
      .arg(QString::number(linha), nome, produto, pedido);
}
inline QString SituacaoNaoPermiteSeparacao(const QString& status) {
  // An empty status stands for an order the ERP does not have, giving "Pedido inexistente no ERP:
  // separação não permitida".
  return QStringLiteral("Pedido %1 no ERP: separação não permitida")
      .arg(status.isEmpty() ? QStringLiteral("inexistente") : status);
}
inline QString SeparacaoNaoPermitida(const QString& nome, int linha, const QString& pedido, const QString& status) {
  return QStringLiteral("A linha %1 do arquivo %2 separa o pedido %3, que está %4 no ERP; separação não lançada.")
      .arg(QString::number(linha), nome, pedido, status.isEmpty() ? QStringLiteral("inexistente") : status);
}
inline QString DownloadFalhou(const QString& nome, const QString& motivo) {
  // The cause sits in mid-sentence with a full stop after it, so it should bring none of its own.
  // The text also promises that the folder's other files are still read.
  return QStringLiteral("O arquivo %1 não foi lido do FTP: %2. Os outros arquivos da pasta seguem.").arg(nome, motivo);
}
inline QString ArquivoParado(const QString& nome, const QString& pasta, int leituras) {
  return QStringLiteral("O arquivo %1 está parado na pasta %2 do FTP: não foi tratado em %3 leituras seguidas.")
      .arg(nome, pasta, QString::number(leituras));
}
inline QString ProblemasDaPasta(const QString& pasta) {
  // A heading that ends in a colon, for a list of problems to follow.
  return QStringLiteral("Arquivos da pasta %1 do FTP não tratados por inteiro:").arg(pasta);
}

// Stock.
inline const QString TituloEstoque = QStringLiteral("AtualizaQtdeEstoque");
inline const QString InicioArmazenagem =
    QStringLiteral("Iniciando a sincronização dos dados de armazenagem de estoque no FTP.");
inline const QString FimArmazenagem =
    QStringLiteral("Termino da sincronização dos dados da armazenagem de estoque no FTP.");
inline const QString LogSemConexaoLidos =
    QStringLiteral("Não foi possível conecta no FTP para ler as sincronizações do estoque. ");
inline const QString SemConexaoLidos =
    QStringLiteral("Não foi possível conectar no FTP para ler as sincronizações do estoque. ");
inline const QString ErrosArmazenagem =
    QStringLiteral("As seguintes notas fiscais com os produtos não foram inserido/alterado na tabela PA_ITEN/PA_MOV:");
inline QString Produto(const QString& codigo, const QString& cor, const QString& lote) {
  // Gives "10 Cor AZ Lote L1" for code 10, colour AZ and lot L1. The labels stay even when colour
  // or lot is empty.
  return codigo + QStringLiteral(" Cor ") + cor + QStringLiteral(" Lote ") + lote;
}
// This text and the stock ones below it, up to ErroMovimento, stop before the product and end in a
// space, so the product's description can be joined directly.
inline const QString Incluido = QStringLiteral("Incluido a quantidade no estoque do Codigo ");
inline const QString Atualizado = QStringLiteral("Atualizado a quantidade no estoque do Codigo ");
inline const QString Movimentado = QStringLiteral("Incluido a movimentação do produto ");
inline const QString ErroConsulta = QStringLiteral("Não foi possível abrir SQL da PAITEN Produto: ");
inline const QString ErroInclusao = QStringLiteral("Erro na inclusão do estoque do Codigo ");
inline const QString ErroAtualizacao = QStringLiteral("Erro na atualização do estoque do Codigo ");
inline const QString ErroMovimento = QStringLiteral("Erro na movimentação do produto ");
// Reports a file whose stock was booked before: it is moved to Lidos without being booked again.
inline QString JaLancado(const QString& nome) {
  return QStringLiteral("Arquivo ") + nome + QStringLiteral(" já lançado no estoque; movido para Lidos.");
}
// Storage lines the ERP cannot take, and files that cannot tell two invoices apart.
inline const QString ProdutoInexistente = QStringLiteral("produto inexistente no ERP");
inline const QString ProdutoForaDaNota = QStringLiteral("produto fora da nota fiscal");
inline QString AcimaDaNota(double quantidade) {
  // Fixed notation without decimals keeps large amounts readable: 1500000 shows as "1500000",
  // where the default format would give "1.5e+06". A fractional amount is shown rounded.
  return QStringLiteral("acima da quantidade da nota fiscal (%1)").arg(QString::number(quantidade, 'f', 0));
}
inline QString NotaAmbigua(const QString& nome, const QString& nota, const QString& serie,
                           const QStringList& credores) {
  // The suppliers are joined before arg runs, so "10" and "20" appear as "há uma de cada: 10, 20".
  // The text says nothing was booked, so it fits only when the file is given up before any
  // booking.
  return QStringLiteral(
             "O arquivo %1 não diz de qual fornecedor é a nota fiscal %2 série %3 (há uma de cada: %4); nada foi "
             "lançado.")
      .arg(nome, nota, serie, credores.join(QStringLiteral(", ")));
}
inline QString LidoAmbiguo(const QString& nome, const QString& nota, const QString& serie) {
  // For a file already in Lidos that matches several invoices: none of them is marked.
  return QStringLiteral("O arquivo %1 de Lidos serve a mais de uma nota fiscal %2 série %3; nenhuma foi marcada.")
      .arg(nome, nota, serie);
}
inline const QString TituloValida = QStringLiteral("Valida Estoque");
inline QString EstoqueCurto(const QString& pedido, const QString& codigo, const QString& descricao) {
  // Spreads over three lines with CR LF breaks: the warning, the order, then the product's code
  // and description.
  return QStringLiteral("Estoque insuficiente: \r\nPedido: ") + pedido + QStringLiteral("\r\nProduto: ") + codigo +
         QStringLiteral(" - ") + descricao;
}
}  // namespace ArmazemRetornoMsg
