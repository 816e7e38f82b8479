#pragma once
// The expected schema at version 81, test data of the schema tests: what a database
// built by the creation path (or upgraded to 81) must hold, table by table.
#include <QList>

namespace schema {

// What a column's declaration adds to its type.
enum class Restricao { Nenhuma,
                       Chave,   // part of the primary key
                       NaoNulo, // declared NOT NULL
                       ChaveNaoNula };

struct ColunaEsperada {
    ColunaEsperada(const char* n, const char* t, Restricao r = Restricao::Nenhuma)
        : nome(n), tipo(t), chave(r == Restricao::Chave || r == Restricao::ChaveNaoNula), naoNulo(r == Restricao::NaoNulo || r == Restricao::ChaveNaoNula)
    {
    }
    const char* nome;
    const char* tipo; // desktop type (LONG, DOUBLE, TEXT, DATE, YESNO, MEMO, TIME, SMALLINT), or "" when open
    bool chave;
    bool naoNulo;
};

struct TabelaEsperada {
    const char* nome;
    QList<ColunaEsperada> colunas;
};

struct ChaveEstrangeiraEsperada {
    const char* nome;
    const char* tabela;
    const char* coluna;
    const char* tabelaReferida;
};

const QList<TabelaEsperada>& esquema81();
// The two halves esquema81() joins, in that order.
QList<TabelaEsperada> tabelasCadastrosETransacoes81();
QList<TabelaEsperada> tabelasFiscaisEFinanceiras81();
const QList<ChaveEstrangeiraEsperada>& chavesEstrangeiras81();

// Indexes the stock balance needs on the movement tables (beyond the keys).
struct IndiceEsperado {
    const char* nome;
    const char* tabela;
    const char* colunas; // in order, separated by commas
};
const QList<IndiceEsperado>& indicesEsperados81();

} // namespace schema
