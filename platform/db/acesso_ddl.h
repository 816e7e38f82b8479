#pragma once
// The structure statements of the desktop dialect (CREATE TABLE, ALTER TABLE, DROP,
// CREATE INDEX) read into commands, and the table model that the engine writes to
// SQLite and reads back from SQLite's schema text.
#include "platform/db/acesso_lexico.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <variant>

namespace db::acesso {

enum class TipoColuna { Inteiro,
                        Real,
                        Texto,
                        Memo,
                        Data,
                        Hora };

struct Coluna {
    QString nome;
    TipoColuna tipo = TipoColuna::Inteiro;
    int largura = 0; // Texto only: at most this many characters
    bool naoNulo = false;
};

enum class TipoRestricao { ChavePrimaria,
                           Unica,
                           Estrangeira };

struct Restricao {
    TipoRestricao tipo = TipoRestricao::ChavePrimaria;
    QString nome; // may be empty
    QStringList colunas;
    QString tabelaReferida;       // Estrangeira
    QStringList colunasReferidas; // Estrangeira; empty means the referred table's primary key
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
    QList<Restricao> restricoes;

    int indiceColuna(const QString& nome) const;    // -1 when absent; ignores case
    int indiceRestricao(const QString& nome) const; // -1 when absent; ignores case
    const Restricao* chavePrimaria() const;
};

struct CriarTabela {
    Tabela tabela;
};
struct ExcluirTabela {
    QString tabela;
};
struct CriarIndice {
    QString nome;
    QString tabela;
    bool unico = false;
    QStringList colunas;
    QList<bool> descendente;
};
struct ExcluirIndice {
    QString nome;
    QString tabela; // empty when the statement names none
};
struct AlterarTabela {
    enum class Acao { Adicionar,
                      AlterarColuna,
                      ExcluirColunas,
                      ExcluirRestricao };
    QString tabela;
    Acao acao = Acao::Adicionar;
    QList<Coluna> colunas;       // Adicionar, AlterarColuna (one)
    QList<Restricao> restricoes; // Adicionar: constraints, also those written on added columns
    QStringList nomes;           // ExcluirColunas, ExcluirRestricao (one)
};

using ComandoDdl = std::variant<CriarTabela, ExcluirTabela, CriarIndice, ExcluirIndice, AlterarTabela>;

// Throws ErroBD (Outro) on a form the layer does not know.
ComandoDdl analisarDdl(const QString& sql, const Tokens& tokens);

// The table as SQLite keeps it. Columns named in semNaoNuloNativo keep their NOT NULL
// rule in triggers instead (rows that predate the rule hold Null).
QString sqlCriacao(const Tabela& tabela, const QSet<QString>& semNaoNuloNativo = {});
QString sqlColuna(const Coluna& coluna, bool naoNuloNativo);
// Reads back a table written by sqlCriacao (after SQLite's own ADD/DROP COLUMN edits).
Tabela lerTabela(const QString& sqlCriacao);

QString citar(const QString& nome); // "name", quotes doubled
bool mesmoNome(const QString& a, const QString& b);

// Prefix of the width checks of text columns; SQLite names the check that fails.
inline constexpr const char* kPrefixoLargura = "tv_tam_";
// A NOT NULL column added to a table that already held rows keeps its rule in two
// triggers of these names (insert and update), since the old rows hold Null.
QString nomeGatilhoNaoNulo(const QString& tabela, const QString& coluna, bool insercao);

// Collation of text columns: letter case ignored, accents kept.
inline constexpr const char* kColacaoTexto = "TV_TEXTO";

} // namespace db::acesso
