#pragma once
// Shared pieces of the upgrade steps from version 34 on: statement builders for the
// desktop and the SQL Server dialects, literals, default invoice-layout rows, screen rows
// and the small reads that the data migrations make.
#include "schema/passos.h"
#include "platform/db/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace schema {

// The two dialects that the type-bearing statements are written in.
enum class DialetoPasso { Access,
                          SqlServer };

// One column of a create or add statement. `tipo` is the desktop type: LONG, LONG NOT NULL,
// LONG NULL, DOUBLE, DOUBLE NOT NULL, TEXT, TEXT(n), DATE, DATETIME, TIME, YESNO, MEMO, or
// CHAVE (LONG declared primary key with a constraint named after the column; CHAVE:Nome
// names the constraint Nome). `tipoSqlServer`, when given, replaces the mapped server type.
struct ColunaDef {
    QString nome;
    QString tipo;
    QString tipoSqlServer = {};
};

// Server type of a desktop type as the steps of `versao` write it.
QString tipoSqlServer(const QString& tipoAccess, int versao);

QString sqlCriarTabela(DialetoPasso dialeto, int versao, const QString& tabela,
                       const QList<ColunaDef>& colunas);
// A report work table whose rows carry a running number: `NumeroHD` TEXT(50) last, and
// the key is the pair (NumeroHD, running number) so that workstations never meet.
QString sqlCriarTabelaTrabalho(DialetoPasso dialeto, int versao, const QString& tabela,
                               const QList<ColunaDef>& colunas);
// All the columns in one ALTER TABLE ... ADD statement.
QString sqlAdicionarColunas(DialetoPasso dialeto, int versao, const QString& tabela,
                            const QList<ColunaDef>& colunas);
// One ALTER TABLE ... ADD statement per column.
QStringList sqlAdicionarColunaACada(DialetoPasso dialeto, int versao, const QString& tabela,
                                    const QList<ColunaDef>& colunas);
QString sqlChaveEstrangeira(const QString& nome, const QString& tabela, const QString& coluna,
                            const QString& tabelaReferida, const QString& colunaReferida);

// Desktop-dialect shortcuts for the steps up to version 72.
QString criar(const QString& tabela, const QList<ColunaDef>& colunas);
QString criarTrabalho(const QString& tabela, const QList<ColunaDef>& colunas);
QString adicionar(const QString& tabela, const QString& coluna, const QString& tipo);
QString adicionarVarias(const QString& tabela, const QList<ColunaDef>& colunas);
QString remover(const QString& tabela, const QString& coluna);
QString fk(const QString& nome, const QString& tabela, const QString& coluna,
           const QString& tabelaReferida, const QString& colunaReferida);

// Literals of values read by the migrations (shared builders underneath).
QString literalTexto(const QString& texto); // trimmed, quotes doubled, blank as Null
QString literalTexto(const db::Valor& valor);
QString literalNumero(double valor);             // two decimals
QString literalNumero(const db::Valor& valor);   // Null as Null
QString literalInteiro(const db::Valor& valor);  // Null as Null
QString literalData(const db::Valor& valor);     // date literal of the database type; Null as Null

long proximoID(const QString& tabela);
long proximoIDNegativo(const QString& tabela);

// Runs each statement through the step's write routine, in order.
void executar(ContextoPasso& contexto, const QStringList& comandos);

// A whole result read at once (the migrations update the tables they read).
db::Recordset consultar(ContextoPasso& contexto, const QString& sql);
QList<long> lerInteiros(ContextoPasso& contexto, const QString& sql);

// True when the column can be selected from the table.
bool existeColuna(ContextoPasso& contexto, const QString& tabela, const QString& coluna);

// The keys of the operating units that have a unit configuration row.
QList<long> unidadesConfiguradas(ContextoPasso& contexto);

// Default invoice-layout rows of new fields: for each configured unit, for each invoice type
// in the order given, one row per field of `campos(tipo)`, placed by `posicao(tipo, indice)`.
struct PosicaoCampo {
    int linha;
    int coluna;
};
void inserirCoordenadasPadrao(ContextoPasso& contexto, const QList<int>& tipos,
                              const std::function<QList<int>(int tipo)>& campos, int ordem,
                              int tamanhoFonte,
                              const std::function<PosicaoCampo(int tipo, int indice)>& posicao);
// The common case: the same fields and one place for every type.
void inserirCoordenadasPadrao(ContextoPasso& contexto, const QList<int>& tipos,
                              const QList<int>& campos, int ordem, int linha, int coluna,
                              int tamanhoFonte);

QString sqlInserirCampoNota(int campoNotaID, const QString& nomeCampo);
QString sqlRenomearCampoNota(int campoNotaID, const QString& nomeCampo);
QString sqlInserirTela(int telaID, const QString& descricao, const QString& nomeForm,
                       std::optional<int> sequencia = std::nullopt);
QString sqlRenomearTela(int telaID, const QString& descricao, const QString& nomeForm = {});
// INSERT INTO tabela (colunaId, Descricao) for code tables.
QString sqlInserirCodigo(const QString& tabela, const QString& colunaId, long id,
                         const QString& descricao);

// A time read from a TIME column as the four digits "hhmm", or Null.
QString literalHora4(const db::Valor& valor);

} // namespace schema
