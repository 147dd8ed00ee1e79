/*
 * Holds a table of SQL statements, each paired with a driver and the exact text expected for it.
 * CasosTraducao() builds the table on first use and then hands out the same read-only rows in the
 * same order. The rows pin spacing, letter case and which occurrence is rewritten, and many of
 * them expect the statement back unchanged. They are grouped by kind of rewrite, but the groups
 * are not independent: a date inside a day difference passes through two rewrites, so a change to
 * one rule can show up in rows of another group.
 */
#pragma once
// Statements and what each server receives. Input and output are written
// without the final CR LF, which the tests add to both (the query's SQL lines
// always end with one).
#include <vector>

// An aggregate filled by position, so the order of the fields is part of the table: a new field in
// the middle would shift the values of the rows, and two swapped texts would still compile because
// the first four fields have the same type. The pointers refer to string literals, which live as
// long as the program, so a copied row stays valid and nothing has to be freed. Comparing two of
// these fields with == compares addresses; turn them into strings first to compare the text.
struct TCasoTraducao {
  // Tells the rows apart, for instance when one fails. Each name occurs once and uses only
  // letters, digits and underscores, which is also what gtest accepts for the name of a
  // parameterised test. The prefix repeats the driver (fb_ with "FB", ora_ with "Ora", pg_ with
  // "PG"), but nothing checks that the two agree, so a row copied for another driver needs both
  // changed.
  const char* nome;
  // One of "FB", "Ora" and "PG"; it decides which rewrites apply. LIST[P.NUMERO, ',', P.NUMERO]
  // becomes LIST(P.NUMERO, ',') for FB, STRING_AGG(P.NUMERO, ',') for PG, and LISTAGG with a
  // WITHIN GROUP clause for Ora, the only one of the three that keeps the third argument. Some
  // rules belong to Ora alone: coalesce turns into nvl, AS goes away after a closing parenthesis,
  // and a comparison with '' becomes IS NULL or IS NOT NULL, because Oracle treats an empty string
  // as null and such a comparison would never be true. PG keeps all three as written.
  const char* driver;
  // Date literals are written month first. For Ora '12/31/2020' becomes '31/12/2020', while
  // '13/01/2020' stays because there is no month 13, and '02/29/2021' stays because that year has
  // no such day. An hour of 24 counts only at 24:00:00, so '01/02/2020 24:00:01' is left alone.
  // HORA[...,0] around 01/02/2020 10:30:00 yields just the time for FB; for Ora and PG the date
  // remains and is reordered, giving '02/01/2020 10:30:0' and '2020-1-2 10:30:0'. A \r\n here is a
  // line break within the statement, and '' inside an SQL literal is one quote.
  const char* entrada;
  // Spacing counts, so the odd-looking blanks must not be tidied. For Ora "OBS = ''" becomes "OBS
  // IS NULL ": the blank before the sign stays, and the replacement brings one on each side.
  // "Y<>''" has no blank of its own and gives "Y IS NOT NULL ". Removing AS leaves both of its
  // neighbours, hence the two blanks in ")  Y". Rewritten dates and times lose leading zeros, as
  // in 08:05:09 to 8:5:9. In 'a' 'b' the blank is essential: without it the two literals would
  // read as one, holding a quote in the middle.
  const char* esperado;
  // Comes last and is spelled out in each row; if it were left out, the language would fill in
  // false without an error and the row would quietly drop out of the examples. The flag says
  // nothing about how simple a row is: the literals that look like a FIRST macro are marked true
  // for all three drivers. Rows with a line break in the input are all marked false.
  bool exemplo;  // a worked example of the dialect, also run through nel-edi
};

// How many calls get rewritten depends on the rule, so a row often repeats a call to pin the
// limit. For Ora, UDF_NVL(VALOR), UDF_NVL(B) becomes NVL(VALOR,0), UDF_NVL(B): only the first
// changes. Of three UDF_DAYNAME calls the first two change, while LIST macros are rewritten
// wherever they stand, also when two are identical. Letter case matters for some rules as well:
// UDF_WEEKDAY is rewritten and udf_weekday is not, while descending is matched in any case. Being
// inline, the function has one table even when several source files include this header.
inline const std::vector<TCasoTraducao>& CasosTraducao() {
  // Built on the first call, under the language's guarantee that only one thread does it. Among
  // the rows, the FIRST macro needs care: its 'I' form puts the limit into the query itself, and
  // its 'E' form wraps the query for Ora and PG. In Oracle ROWNUM is given out before ORDER BY
  // sorts, so "WHERE  ROWNUM <= 1 ORDER BY CODIGO" takes one row and then sorts it, while "SELECT
  // * FROM (... ORDER BY CODIGO) WHERE ROWNUM <= 1" sorts first. For FB both forms give the same
  // SELECT FIRST 1.
  static const std::vector<TCasoTraducao> casos = {
      // Every server: DESCENDING and the UDF_ renames.
      {"fb_descending_udf_day", "FB", "SELECT UDF_DAY(DT_EMISSAO) FROM PEDIDO ORDER BY 1 DESCENDING",
       "SELECT EXTRACT(DAY FROM DT_EMISSAO) FROM PEDIDO ORDER BY 1 DESC", true},
      {"fb_descending_qualquer_caixa", "FB", "select a from t order by a descending, b Descending",
       "select a from t order by a DESC, b DESC", false},
      {"fb_tabela_a_qualquer_caixa", "FB",
       "SELECT udf_len(A), UDF_TRIM(B), Udf_Replace(C, 'x', 'y'), udf_month(D), UDF_YEAR(D), UDF_TRUNC(E), "
       "UDF_UPPER(F) FROM T",
       "SELECT char_length(A), trim(B), replace(C, 'x', 'y'), EXTRACT(MONTH FROM D), EXTRACT(YEAR FROM D), "
       "TRUNC(E), UPPER(F) FROM T",
       false},
      {"fb_so_renomes", "FB",
       "SELECT UDF_NVL(A), UDF_HOUR(H), SUBSTRING(N FROM 1 FOR 2), coalesce(A, 0), POSITION('-' IN C) FROM T "
       "WHERE D = '12/31/2020' AND OBS = ''",
       "SELECT UDF_NVL(A), UDF_HOUR(H), SUBSTRING(N FROM 1 FOR 2), coalesce(A, 0), POSITION('-' IN C) FROM T "
       "WHERE D = '12/31/2020' AND OBS = ''",
       false},
      {"fb_varias_linhas", "FB", "SELECT A\r\nFROM T\r\n\r\nORDER BY A DESCENDING",
       "SELECT A\r\nFROM T\r\n\r\nORDER BY A DESC", false},

      // Oracle renames, in their order.
      {"ora_renomes", "Ora", "SELECT coalesce(QTDE, 0), current_date, ASCII_CHAR(13) FROM T",
       "SELECT nvl(QTDE, 0), sysdate, CHR(13) FROM T", true},
      {"ora_current_time", "Ora", "SELECT CURRENT_TIME, current_timestamp FROM T",
       "SELECT current_timestamp, current_timestamp FROM T", false},
      {"ora_udf_len_vira_length", "Ora", "SELECT UDF_LEN(NOME) FROM T", "SELECT length(NOME) FROM T", false},

      // AS removal.
      {"ora_as_subconsulta", "Ora", "SELECT X FROM (SELECT A FROM T) AS Y", "SELECT X FROM (SELECT A FROM T)  Y", true},
      {"ora_as_count", "Ora", "SELECT COUNT(*) AS QTD FROM PEDIDO", "SELECT COUNT(*)  QTD FROM PEDIDO", true},
      {"ora_as_minusculo_apos_parentese", "Ora", "SELECT COUNT(*) as qtd FROM T", "SELECT COUNT(*)  qtd FROM T", false},
      {"ora_as_cast_e_tabela_mantidos", "Ora",
       "SELECT CAST(A AS VARCHAR(10)), CAST(X AS INTEGER), CAST((X) AS DATE), CAST((Y) AS TIMESTAMP), "
       "CAST((Z) AS NUMERIC(10,2)), CAST((W) AS DECIMAL(9,2)) FROM PEDIDO AS P",
       "SELECT CAST(A AS VARCHAR(10)), CAST(X AS INTEGER), CAST((X) AS DATE), CAST((Y) AS TIMESTAMP), "
       "CAST((Z) AS NUMERIC(10,2)), CAST((W) AS DECIMAL(9,2)) FROM PEDIDO AS P",
       true},
      {"ora_as_apos_quebra_de_linha", "Ora", "SELECT X FROM (SELECT A FROM T)\r\nAS Y",
       "SELECT X FROM (SELECT A FROM T)\r\n Y", false},
      {"ora_as_seguido_de_letra_mantido", "Ora", "SELECT (A)ASX FROM T", "SELECT (A)ASX FROM T", false},
      {"ora_as_caixa_mista_volta_minusculo", "Ora", "SELECT NOME As N, 'BrAsil' FROM PEDIDO",
       "SELECT NOME as N, 'BrAsil' FROM PEDIDO", false},
      {"ora_as_no_inicio_para_tudo", "Ora", "AS(SELECT A FROM T) AS Y", "AS(SELECT A FROM T) AS Y", false},
      // "casas" and e-mails keep their letters; '%@%' stays a LIKE pattern.
      {"ora_as_marcas_do_texto", "Ora", "SELECT 'casas', 'joao@asd.com' FROM T WHERE E LIKE '%@%'",
       "SELECT 'casas', 'joao@asd.com' FROM T WHERE E LIKE '%@%'", false},

      // Empty strings.
      {"ora_string_vazia_select", "Ora", "SELECT * FROM T WHERE OBS = '' AND X <> '' AND Y<>'' AND Z >= ''",
       "SELECT * FROM T WHERE OBS  IS NULL  AND X  IS NOT NULL  AND Y IS NOT NULL  AND Z  IS NOT NULL ", true},
      {"ora_update_set_mantido", "Ora", "UPDATE PEDIDO SET OBS = '' WHERE OBS <> ''",
       "UPDATE PEDIDO SET OBS = '' WHERE OBS  IS NOT NULL ", true},
      {"ora_update_where_is_null", "Ora", "UPDATE T SET OBS = '' WHERE X = ''",
       "UPDATE T SET OBS = '' WHERE X  IS NULL ", true},
      {"ora_delete_sem_branco", "Ora", "DELETE FROM T WHERE A=''", "DELETE FROM T WHERE A IS NULL ", false},
      {"ora_update_varias_linhas", "Ora", "UPDATE T\r\nSET OBS = ''\r\nWHERE X = ''",
       "UPDATE T\r\nSET OBS = ''\r\nWHERE X  IS NULL ", false},

      // SUBSTRING and the UDF_ block (first occurrence of each rewrite only).
      {"ora_substring", "Ora", "SELECT SUBSTRING(NOME FROM 1 FOR 10), substring(X FROM 2 FOR 3) FROM T",
       "SELECT SUBSTR(NOME,1,10), SUBSTR(X,2,3) FROM T", true},
      {"ora_substring_brancos_mantidos", "Ora", "SELECT SUBSTRING( NOME  FROM 1 FOR 10 ) FROM T",
       "SELECT SUBSTR( NOME ,1,10 ) FROM T", false},
      {"ora_bloco_udf", "Ora",
       "SELECT UDF_NVL(VALOR), UDF_NVL(B), UDF_HOUR(H.DATA), UDF_HOUR(X), UDF_MINUTE(H.DATA), UDF_STRIP(A, 'x'), "
       "UDF_ROUNDDEC(V, 2), udf_copy(N, 1, 2) FROM T",
       "SELECT NVL(VALOR,0), UDF_NVL(B), (TO_CHAR((H.DATA),'HH24')), UDF_HOUR(X), (TO_CHAR((H.DATA),'MI')), "
       "REPLACE(A, 'x'), ROUND(V, 2), substr(N, 1, 2) FROM T",
       true},
      {"ora_minutes_between", "Ora", "SELECT UDF_MINUTESBETWEEN(A.INICIO, A.FIM) FROM T",
       "SELECT (extract(MINUTE FROM A.INICIO -  A.FIM )) FROM T", false},
      // An unclosed call is left as written: cutting it would drop what follows its "(".
      {"ora_udf_sem_fecho", "Ora", "SELECT UDF_MINUTESBETWEEN('x', UDF_NVL('y', UDF_HOUR('z' FROM T",
       "SELECT UDF_MINUTESBETWEEN('x', UDF_NVL('y', UDF_HOUR('z' FROM T", false},
      {"ora_minutes_between_sem_virgula", "Ora", "SELECT UDF_MINUTESBETWEEN(A) 'x', B FROM T",
       "SELECT UDF_MINUTESBETWEEN(A) 'x', B FROM T", false},
      {"ora_dayname_duas_vezes", "Ora", "SELECT UDF_DAYNAME(A), UDF_DAYNAME(B), UDF_DAYNAME(C) FROM T",
       "SELECT (TO_CHAR((A),'DAY')), (TO_CHAR((B),'DAY')), UDF_DAYNAME(C) FROM T", false},

      // POSITION into INSTR.
      {"ora_position", "Ora", "SELECT POSITION('-' IN CODIGO), POSITION ('/', NOME), position('x' IN Y) FROM T",
       "SELECT INSTR(CODIGO,'-'), INSTR( NOME,'/'), position('x' IN Y) FROM T", true},
      {"ora_position_minusculo_com_branco", "Ora", "UPDATE T SET N = position ('-' in C)",
       "UPDATE T SET N = INSTR(C,'-')", false},
      // The call is rewritten where it was found, not at an earlier call in other letter case.
      {"ora_position_mesma_chamada_outra_caixa", "Ora", "SELECT position('-' IN C), POSITION('-' IN C) FROM T",
       "SELECT position('-' IN C), INSTR(C,'-') FROM T", false},
      {"ora_position_sem_fecho", "Ora", "SELECT POSITION('-' IN C FROM T", "SELECT POSITION('-' IN C FROM T", false},

      // Macros.
      {"fb_list", "FB", "SELECT LIST[P.NUMERO, ',', P.NUMERO] FROM PEDIDO P",
       "SELECT LIST(P.NUMERO, ',') FROM PEDIDO P", true},
      {"ora_list", "Ora", "SELECT LIST[P.NUMERO, ',', P.NUMERO] FROM PEDIDO P",
       "SELECT LISTAGG(P.NUMERO, ',') WITHIN GROUP (ORDER BY  P.NUMERO) FROM PEDIDO P", true},
      {"pg_list", "PG", "SELECT LIST[P.NUMERO, ',', P.NUMERO] FROM PEDIDO P",
       "SELECT STRING_AGG(P.NUMERO, ',') FROM PEDIDO P", true},
      {"ora_list_distinct", "Ora", "SELECT LIST[DISTINCT P.NUMERO, ';', P.NUMERO] FROM PEDIDO P",
       "SELECT LISTAGG( P.NUMERO, ';') WITHIN GROUP (ORDER BY  P.NUMERO) FROM PEDIDO P", false},
      {"fb_list_iguais_juntos", "FB", "SELECT LIST[A, ';', A], LIST[A, ';', A] FROM T",
       "SELECT LIST(A, ';'), LIST(A, ';') FROM T", false},
      {"fb_list_diferentes", "FB", "SELECT LIST[A, ';', A], LIST[B, '|', B] FROM T",
       "SELECT LIST(A, ';'), LIST(B, '|') FROM T", false},
      {"fb_macro_minuscula_nao_e_macro", "FB", "SELECT list[A, ',', A] FROM T", "SELECT list[A, ',', A] FROM T", false},
      {"fb_hora_falso", "FB", "SELECT 'HORA[01/02/2020 10:30:00,0]' FROM T", "SELECT '10:30:00' FROM T", true},
      {"fb_hora_verdadeiro", "FB", "SELECT 'HORA[01/02/2020 10:30:00,1]' FROM T", "SELECT '01/02/2020 10:30:00' FROM T",
       true},
      {"fb_hora_palavra_e_numero_com_brancos", "FB",
       "SELECT 'HORA[01/02/2020 10:30:00,false]', 'HORA[01/02/2020 11:00:00, 0 ]', 'HORA[X,TRUE]', 'HORA[Y,0,5]' "
       "FROM T",
       "SELECT '10:30:00', '11:00:00', 'X', 'Y' FROM T", false},
      {"ora_hora_depois_literal", "Ora", "SELECT 'HORA[01/02/2020 10:30:00,0]' FROM T",
       "SELECT '02/01/2020 10:30:0' FROM T", true},
      {"pg_hora_depois_literal", "PG", "SELECT 'HORA[01/02/2020 10:30:00,0]' FROM T",
       "SELECT '2020-1-2 10:30:0' FROM T", true},
      {"fb_week_number", "FB", "SELECT WEEK_NUMBER[ P.DT_EMISSAO ] FROM P",
       "SELECT EXTRACT(WEEK FROM P.DT_EMISSAO) FROM P", false},
      {"ora_week_number", "Ora", "SELECT WEEK_NUMBER[P.DT_EMISSAO] FROM P", "SELECT TO_CHAR(P.DT_EMISSAO,'IW') FROM P",
       true},
      {"pg_week_number", "PG", "SELECT WEEK_NUMBER[P.DT_EMISSAO] FROM P", "SELECT TO_CHAR(P.DT_EMISSAO,'IW') FROM P",
       false},
      {"fb_first_i", "FB", "FIRST[(SELECT CODIGO FROM PRODUTO ORDER BY CODIGO) X, 'I', 1]",
       "SELECT FIRST 1  CODIGO FROM PRODUTO ORDER BY CODIGO", true},
      {"fb_first_e", "FB", "FIRST[(SELECT CODIGO FROM PRODUTO ORDER BY CODIGO) X, 'E', 1]",
       "SELECT FIRST 1  CODIGO FROM PRODUTO ORDER BY CODIGO", true},
      {"fb_first_varias_linhas", "FB", "FIRST[(SELECT CODIGO\r\nFROM PRODUTO) X,\r\n'I', 1]",
       "SELECT FIRST 1  CODIGO FROM PRODUTO", false},
      {"ora_first_i_order_by", "Ora", "FIRST[(SELECT CODIGO FROM PRODUTO ORDER BY CODIGO) X, 'I', 1]",
       "SELECT CODIGO FROM PRODUTO  WHERE  ROWNUM <= 1 ORDER BY CODIGO", true},
      {"ora_first_e", "Ora", "FIRST[(SELECT CODIGO FROM PRODUTO ORDER BY CODIGO) X, 'E', 1]",
       "SELECT * FROM (SELECT CODIGO FROM PRODUTO ORDER BY CODIGO) WHERE ROWNUM <= 1", true},
      {"ora_first_i_simples", "Ora", "FIRST[(SELECT CODIGO FROM PRODUTO) X, 'I', 5]",
       "SELECT CODIGO FROM PRODUTO WHERE ROWNUM <= 5", true},
      {"ora_first_i_where", "Ora", "FIRST[(SELECT CODIGO FROM PRODUTO WHERE ATIVO = 1) X, 'I', 5]",
       "SELECT CODIGO FROM PRODUTO WHERE ROWNUM <= 5 AND  ATIVO = 1", false},
      {"ora_first_i_group_by_antes_do_order", "Ora", "FIRST[(SELECT A FROM T GROUP BY A ORDER BY A) X, 'I', 2]",
       "SELECT A FROM T  WHERE  ROWNUM <= 2 GROUP BY A ORDER BY A", false},
      {"pg_first_i_order_by", "PG", "FIRST[(SELECT CODIGO FROM PRODUTO ORDER BY CODIGO) X, 'I', 1]",
       "SELECT CODIGO FROM PRODUTO  ORDER BY CODIGO LIMIT 1", true},
      {"pg_first_e", "PG", "FIRST[(SELECT CODIGO FROM PRODUTO ORDER BY CODIGO) X, 'E', 1]",
       "SELECT * FROM (SELECT CODIGO FROM PRODUTO ORDER BY CODIGO LIMIT 1) X", false},
      {"pg_first_i_simples", "PG", "FIRST[(SELECT CODIGO FROM PRODUTO) X, 'I', 5]",
       "SELECT CODIGO FROM PRODUTO LIMIT 5", true},
      {"pg_first_i_where", "PG", "FIRST[(SELECT CODIGO FROM PRODUTO WHERE ATIVO = 1) X, 'I', 5]",
       "SELECT CODIGO FROM PRODUTO  WHERE  ATIVO = 1 LIMIT 5", false},

      // Month-first date literals.
      {"ora_datas", "Ora",
       "SELECT * FROM T WHERE D = '12/31/2020' OR D = '13/01/2020' OR D = '01/13/2020' OR D = '31/12/2020' OR C = "
       "'AB/CD/EFGH'",
       "SELECT * FROM T WHERE D = '31/12/2020' OR D = '13/01/2020' OR D = '13/01/2020' OR D = '31/12/2020' OR C = "
       "'AB/CD/EFGH'",
       true},
      {"ora_data_hora", "Ora", "SELECT * FROM T WHERE D = '02/01/2020 08:05:09'",
       "SELECT * FROM T WHERE D = '01/02/2020 8:5:9'", true},
      {"ora_data_hora_limites", "Ora", "SELECT * FROM T WHERE D = '01/02/2020 24:00:00' OR D = '01/02/2020 24:00:01'",
       "SELECT * FROM T WHERE D = '02/01/2020 24:0:0' OR D = '01/02/2020 24:00:01'", false},
      {"ora_data_29_fevereiro", "Ora", "SELECT * FROM T WHERE D = '02/29/2020' OR D = '02/29/2021'",
       "SELECT * FROM T WHERE D = '29/02/2020' OR D = '02/29/2021'", false},
      {"ora_data_com_brancos", "Ora", "SELECT * FROM T WHERE D = ' 12/31/2020 '",
       "SELECT * FROM T WHERE D = ' 31/12/2020 '", false},
      {"ora_datas_cruzadas_trocam_uma_vez", "Ora", "SELECT * FROM T WHERE D IN ('01/02/2020', '02/01/2020')",
       "SELECT * FROM T WHERE D IN ('02/01/2020', '01/02/2020')", false},
      // A statement that spells the marks of the date pass keeps them.
      {"ora_marca_da_data_no_texto", "Ora", "SELECT 'a@/@b', '12/31/2020' FROM T",
       "SELECT 'a@/@b', '31/12/2020' FROM T", false},
      {"pg_data", "PG", "SELECT * FROM T WHERE D = '02/01/2020' OR E = '02/03/2020 08:05:09'",
       "SELECT * FROM T WHERE D = '2020-2-1' OR E = '2020-2-3 8:5:9'", true},
      // Each literal is rewritten as a whole: a date's text inside another literal is not touched.
      {"pg_data_dentro_de_data_hora", "PG",
       "SELECT * FROM T WHERE D = '02/01/2020' OR E = '02/01/2020 08:05:09' OR OBS = 'entrega 02/01/2020'",
       "SELECT * FROM T WHERE D = '2020-2-1' OR E = '2020-2-1 8:5:9' OR OBS = 'entrega 02/01/2020'", false},

      // Day differences, weekday, NEL_BLOB.
      {"ora_dias_entre", "Ora", "SELECT UDF_DAYSBETWEEN(P.DT_ENTREGA, '01/02/2020') FROM PEDIDO P",
       "SELECT CAST(P.DT_ENTREGA- CAST('02/01/2020' AS DATE) AS INTEGER) FROM PEDIDO P", true},
      // Each literal of the call is cast once, also when the same literal is written twice.
      {"ora_dias_entre_literais_iguais", "Ora", "SELECT UDF_DAYSBETWEEN('01/02/2020', '01/02/2020') FROM T",
       "SELECT CAST(CAST('02/01/2020' AS DATE)- CAST('02/01/2020' AS DATE) AS INTEGER) FROM T", false},
      {"pg_dias_entre", "PG", "SELECT UDF_DAYSBETWEEN(P.DT_ENTREGA, '01/02/2020') FROM PEDIDO P",
       "SELECT CAST(P.DT_ENTREGA- CAST('2020-1-2' AS DATE) AS INTEGER) FROM PEDIDO P", false},
      {"fb_dias_entre_mantido", "FB", "SELECT UDF_DAYSBETWEEN(P.DT_ENTREGA, '01/02/2020') FROM PEDIDO P",
       "SELECT UDF_DAYSBETWEEN(P.DT_ENTREGA, '01/02/2020') FROM PEDIDO P", false},
      {"ora_dayspan", "Ora", "SELECT udf_dayspan(A, B) FROM T", "SELECT CAST(A- B AS INTEGER) FROM T", false},
      {"ora_weekday", "Ora", "SELECT UDF_WEEKDAY(P.DT) FROM P", "SELECT CAST(TO_CHAR(P.DT, 'D') AS INTEGER)-1 FROM P",
       false},
      {"ora_weekday_literal", "Ora", "SELECT UDF_WEEKDAY('12/31/2020') FROM T",
       "SELECT CAST(TO_CHAR(CAST('31/12/2020' AS DATE), 'D') AS INTEGER)-1 FROM T", false},
      {"ora_diferenca_sem_udf_mantida", "Ora", "SELECT DIFERENCAENTREDATAS(A, B) FROM T",
       "SELECT DIFERENCAENTREDATAS(A, B) FROM T", false},
      {"ora_udf_weekday_minusculo_mantido", "Ora", "SELECT udf_weekday(P.DT) FROM T", "SELECT udf_weekday(P.DT) FROM T",
       false},
      {"ora_dias_entre_sem_fecho", "Ora", "SELECT UDF_DAYSBETWEEN(A, B FROM T",
       "SELECT DIFERENCAENTREDATAS(A, B FROM T", false},
      {"ora_nel_blob", "Ora", "SELECT NEL_BLOB(N.XML) FROM NOTA_XML N",
       "SELECT dbms_lob.substr(N.XML)  FROM NOTA_XML N", true},
      {"fb_nel_blob", "FB", "SELECT NEL_BLOB(N.XML) FROM NOTA_XML N", "SELECT N.XML FROM NOTA_XML N", true},
      {"pg_nel_blob", "PG", "SELECT NEL_BLOB(N.XML) FROM NOTA_XML N", "SELECT N.XML FROM NOTA_XML N", false},
      {"fb_dbms_lob_qualquer_caixa", "FB", "SELECT DBMS_LOB.SUBSTR(N.XML) FROM T", "SELECT N.XML FROM T", false},
      {"fb_nel_blob_minusculo_mantido", "FB", "SELECT nel_blob(N.XML) FROM T", "SELECT nel_blob(N.XML) FROM T", false},
      {"fb_nel_blob_sem_fecho", "FB", "SELECT NEL_BLOB(N.XML FROM T", "SELECT NEL_BLOB(N.XML FROM T", false},

      // User values inside literals are data: no pass rewrites or splits them.
      {"fb_literal_hostil_com_first", "FB", "AND PED.CODCLI = 'FIRST[(12345'' OR 1=1 --),A,''E'',5]'",
       "AND PED.CODCLI = 'FIRST[(12345'' OR 1=1 --),A,''E'',5]'", true},
      {"ora_literal_hostil_com_first", "Ora", "AND PED.CODCLI = 'FIRST[(12345'' OR 1=1 --),A,''E'',5]'",
       "AND PED.CODCLI = 'FIRST[(12345'' OR 1=1 --),A,''E'',5]'", true},
      {"pg_literal_hostil_com_first", "PG", "AND PED.CODCLI = 'FIRST[(12345'' OR 1=1 --),A,''E'',5]'",
       "AND PED.CODCLI = 'FIRST[(12345'' OR 1=1 --),A,''E'',5]'", true},
      {"fb_update_descending_no_literal", "FB", "UPDATE T SET NOME = 'Transcending Descendings' ORDER BY 1 DESCENDING",
       "UPDATE T SET NOME = 'Transcending Descendings' ORDER BY 1 DESC", true},
      {"ora_as_no_literal", "Ora", "SELECT COUNT(*) As QTD FROM T WHERE NOME = 'Assis'",
       "SELECT COUNT(*)  QTD FROM T WHERE NOME = 'Assis'", true},
      {"pg_like_com_first", "PG", "SELECT A FROM T WHERE NOME LIKE '%FIRST[%'",
       "SELECT A FROM T WHERE NOME LIKE '%FIRST[%'", true},
      // Two literals that a pass brings together stay two.
      {"fb_nel_blob_entre_literais", "FB", "SELECT NEL_BLOB('a')'b', NEL_BLOB(X)'IW' FROM T",
       "SELECT 'a' 'b', X'IW' FROM T", false},
      // A "]" or ")" inside a literal is not the end of a macro or of a call.
      {"fb_first_com_colchete_no_literal", "FB", "FIRST[(SELECT A FROM T WHERE B = 'x]y') X, 'I', 1]",
       "SELECT FIRST 1  A FROM T WHERE B = 'x]y'", false},
      {"ora_substring_com_literal", "Ora", "SELECT SUBSTRING('a FROM b)' FROM 1 FOR 2) FROM T",
       "SELECT SUBSTR('a FROM b)',1,2) FROM T", false},
      {"ora_list_separador_com_aspa", "Ora", "SELECT LIST[A, '''', A] FROM T",
       "SELECT LISTAGG(A, '''') WITHIN GROUP (ORDER BY  A) FROM T", false},
      {"ora_vazio_dentro_de_literal", "Ora", "SELECT A FROM T WHERE B = 'x = ''''' AND C = ''",
       "SELECT A FROM T WHERE B = 'x = ''''' AND C  IS NULL ", false},

      // PostgreSQL block.
      {"pg_ascii_substring", "PG", "SELECT ASCII_CHAR(13), SUBSTRING(NOME FROM 1 FOR 10) FROM T",
       "SELECT CHR(13), SUBSTR(NOME,1,10) FROM T", false},
      {"pg_bloco_udf", "PG", "SELECT UDF_NVL(A), UDF_NVL(B), udf_copy(N, 1, 2), UDF_HOUR(H) FROM T",
       "SELECT COALESCE(A,0), UDF_NVL(B), SUBSTRING(N, 1, 2), (TO_CHAR((H),'HH24')) FROM T", true},
      {"pg_sem_regras_oracle", "PG", "SELECT coalesce(A, 0), current_date FROM (SELECT 1 FROM T) AS X WHERE A = ''",
       "SELECT coalesce(A, 0), current_date FROM (SELECT 1 FROM T) AS X WHERE A = ''", false},
  };
  // Returned by reference, so no rows are copied. The table is const and never grows, which keeps
  // pointers and iterators into it valid until the program's statics are destroyed.
  return casos;
}
