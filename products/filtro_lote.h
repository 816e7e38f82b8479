#pragma once
// The product filter of the batch screens (price changes, client discounts, deletion):
// a range of references compared as text (only when both ends are filled), the
// origin and kind flags (each ticked box requires its flag), and the register
// combos (each only with a key above 0). Products of every operating unit, ordered
// by reference.
#include <QList>
#include <QString>

namespace produtos {

struct FiltroLote {
    QString referenciaInicial, referenciaFinal;
    bool materiaPrima = false, revenda = false, nacional = false, importado = false;
    long subGrupoID = 0, unidadeID = 0, marcaID = 0, classificacaoID = 0, centroCustoID = 0;
    // Price-table mode of the batch price change: that table's product rows.
    long grupoTabelaPrecoID = 0;
};

struct ItemLote {
    long id = 0; // ProdutoID, or TabelaPrecoID in price-table mode
    QString codigo;
    QString descricao;
    double valor = 0; // ValorReais, or the table's ValorVenda
};

QList<ItemLote> listarItensLote(const FiltroLote& f);

// The list's item key: "P" and the id.
QString chaveItemLote(long plId);
// The id back from a key (the characters from the second on, at most 9); 0 when none.
long idDaChaveLote(const QString& psChave);

} // namespace produtos
