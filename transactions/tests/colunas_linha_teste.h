#pragma once
// The product line's stored members compared one by one against what a save left in the line,
// for the round trips of the sale's and the draft's line rows.
#include "transactions/colunas_linha.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace transacoes::teste {

inline QVariant membroLinha(const ProdutoDocumento& l, CampoLinha c)
{
    const auto opcional = [](const auto& v) { return v ? QVariant::fromValue(*v) : QVariant(); };
    switch (c) {
    case CampoLinha::Chave: return qlonglong(l.transacaoProdutoId);
    case CampoLinha::Produto: return qlonglong(l.produtoId);
    case CampoLinha::Natureza: return qlonglong(l.naturezaId);
    case CampoLinha::Grade: return qlonglong(l.gradeId);
    case CampoLinha::Quantidade: return l.quantidade;
    case CampoLinha::ValorUnitario: return l.valorUnitario;
    case CampoLinha::ValorOriginal: return l.valorOriginal;
    case CampoLinha::DescontoCliente: return l.descontoCliente;
    case CampoLinha::DescontoConcedido: return l.descontoConcedido;
    case CampoLinha::AliquotaICMS: return l.aliquotaICMS;
    case CampoLinha::ValorICMS: return opcional(l.valorICMS);
    case CampoLinha::AliquotaIPI: return l.aliquotaIPI;
    case CampoLinha::ValorIPI: return opcional(l.valorIPI);
    case CampoLinha::BaseICMS: return l.baseICMS;
    case CampoLinha::BaseIPI: return l.baseIPI;
    case CampoLinha::BaseICMSST: return l.baseICMSST;
    case CampoLinha::ValorICMSST: return l.valorICMSST;
    case CampoLinha::Margem: return l.margem;
    case CampoLinha::Moeda: return l.moedaId ? QVariant(qlonglong(*l.moedaId)) : QVariant();
    case CampoLinha::Cotacao: return l.cotacao;
    case CampoLinha::DataCotacao: return l.dataCotacao;
    case CampoLinha::ValorOutraMoeda: return l.valorOutraMoeda;
    case CampoLinha::CentroCusto: return qlonglong(l.centroCustoId);
    case CampoLinha::DescricaoComplementar: return l.descricaoComplementar;
    case CampoLinha::SituacaoICMS: return l.situacaoICMS;
    case CampoLinha::TributacaoPIS: return qlonglong(l.tributacaoPISId);
    case CampoLinha::TributacaoCOFINS: return qlonglong(l.tributacaoCOFINSId);
    case CampoLinha::TributacaoIPI: return qlonglong(l.tributacaoIPIId);
    case CampoLinha::TributacaoIPIEnq: return qlonglong(l.tributacaoIPIEnqId);
    }
    return {};
}

// Every member the table keeps reads back as the save left it, and none of them is the empty
// line's value (a member left out of the write would read back empty).
inline void esperarLinhaLida(const ProdutoDocumento& lida, const ProdutoDocumento& gravada, TabelaLinha t)
{
    const ProdutoDocumento vazia;
    for (CampoLinha c : camposLinha(t)) {
        SCOPED_TRACE(colunaLinha(c, t).toStdString());
        const QVariant esperado = membroLinha(gravada, c);
        EXPECT_NE(esperado, membroLinha(vazia, c)) << "the line under test leaves this member empty";
        const QVariant lido = membroLinha(lida, c);
        EXPECT_EQ(lido, esperado) << lido.toString().toStdString() << " read, " << esperado.toString().toStdString()
                                  << " written";
    }
}

} // namespace transacoes::teste
