#pragma once
// The stored members of a product line and their columns in the two tables that hold product
// lines: a transaction's (TransacaoProduto) and a draft's (PreviaTransacaoProduto). The line
// writers name their columns from here and the line readers read the row by these names, so a
// member and its column are paired in one place.
#include "transactions/documento_venda.h"

#include <QList>
#include <QString>
#include <initializer_list>

namespace db {
class Recordset;
}

namespace transacoes {

enum class TabelaLinha { Transacao, Previa };

enum class CampoLinha {
    Chave,
    Produto,
    Natureza,
    Grade,
    Quantidade,
    ValorUnitario,
    ValorOriginal,
    DescontoCliente,
    DescontoConcedido,
    AliquotaICMS,
    ValorICMS,
    AliquotaIPI,
    ValorIPI,
    BaseICMS,
    BaseIPI,
    BaseICMSST,
    ValorICMSST,
    Margem,
    Moeda,
    Cotacao,
    DataCotacao,
    ValorOutraMoeda,
    CentroCusto,
    DescricaoComplementar,
    SituacaoICMS,
    TributacaoPIS,
    TributacaoCOFINS,
    TributacaoIPI,
    TributacaoIPIEnq,
};

// The member's column in the table; empty when that table keeps no such value (a draft has no
// nature, currency, description of its own nor tax ids: those come when it becomes a sale).
QString colunaLinha(CampoLinha pcCampo, TabelaLinha ptTabela = TabelaLinha::Transacao);
// Every member the table keeps, in the table's order.
QList<CampoLinha> camposLinha(TabelaLinha ptTabela);
// "P.Coluna, P.Coluna, ..." of the members the table keeps, for a SELECT with the alias psAlias.
QString selecaoLinha(TabelaLinha ptTabela, const QString& psAlias, const QList<CampoLinha>& plCampos);
inline QString selecaoLinha(TabelaLinha ptTabela, const QString& psAlias)
{
    return selecaoLinha(ptTabela, psAlias, camposLinha(ptTabela));
}
// The members from the current row, by their columns' names (a Null ICMS or IPI value stays
// empty; read with the currency, the quote, date and value only when there is one).
void lerCamposLinha(const db::Recordset& rs, TabelaLinha ptTabela, const QList<CampoLinha>& plCampos,
                    ProdutoDocumento& l);
inline void lerCamposLinha(const db::Recordset& rs, TabelaLinha ptTabela, ProdutoDocumento& l)
{
    lerCamposLinha(rs, ptTabela, camposLinha(ptTabela), l);
}

// A writer's list of columns and values: names only while pNomes is given (a statement already
// built knows them).
class ColunasGravacao {
public:
    ColunasGravacao(TabelaLinha ptTabela, QStringList* pNomes, QVariantList& pValores)
        : tabela_(ptTabela), nomes_(pNomes), valores_(pValores)
    {}
    void operator()(CampoLinha pcCampo, const QVariant& pvValor);
    // A column that holds no member (a value the save computes, the document's key).
    void operator()(const char* psColuna, const QVariant& pvValor);
    TabelaLinha tabela() const { return tabela_; }

private:
    TabelaLinha tabela_;
    QStringList* nomes_;
    QVariantList& valores_;
};

} // namespace transacoes
