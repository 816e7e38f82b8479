#pragma once
// The point-of-sale sale: a sale transaction to the final consumer, started empty, one line
// written per product read (with its totals recomputed in the same database transaction), and
// removed whole when it is not closed. The screen frmFCaix only adapts it to its controls.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace balcao {

inline const QString kProdutoNaoEncontrado = QStringLiteral("Produto não encontrado");
inline const QString kSelecioneProduto = QStringLiteral("Selecione um Produto.");

// "Prezado Cliente", a carriage return and the greeting of the day (Christmas from 20 to 31
// December at any hour).
QString saudacaoCliente(const QDate& pdtData, const QTime& phHora);

// The first nature flagged for the counter sale; 0 when there is none.
long naturezaFrenteCaixa();

// "Iniciar Venda": the sale header of the final consumer with the working date, the seller and
// the cost centre chosen at the operator's validation. plTransacaoId receives the new key.
comum::Resultado iniciarVendaCaixa(long plCentroCustoId, qint16 piPermissao, long& plTransacaoId);

// Price and one unit's taxes of a product, as the counter-sale computation gives them.
struct ImpostosItemCaixa {
    double valorUnitario = 0, aliquotaICMS = 0, valorICMS = 0, aliquotaIPI = 0, valorIPI = 0;
};

// The line's stored values for the quantity sold: the ICMS, the IPI and the ICMS base of the
// whole line (the totals add the lines up as whole-line values).
struct ValoresLinhaCaixa {
    double valorICMS = 0, valorIPI = 0, baseICMS = 0;
};
ValoresLinhaCaixa valoresLinhaCaixa(const ImpostosItemCaixa& pi, double pdQuantidade, bool pbQuatroCasasICMS);

// One product read: the line written and the sale's product and grand totals recomputed, in
// one database transaction. plLinhaId receives the line's key.
comum::Resultado inserirItemCaixa(long plTransacaoId, long plCentroCustoId, long plProdutoId, double pdQuantidade,
                                  const ImpostosItemCaixa& pi, qint16 piPermissao, long* plLinhaId = nullptr);

// "Excluir Produto": the line removed and the totals recomputed, in one database transaction.
comum::Resultado excluirItemCaixa(long plTransacaoId, long plLinhaId, qint16 piPermissao);

// A sale that was not closed (removed, left, or its closing not completed): its titles with
// their settlements, its lines and its header go, in one database transaction.
comum::Resultado excluirVendaCaixa(long plTransacaoId, qint16 piPermissao);

// One row of the sale's grid, newest first.
struct LinhaCaixa {
    long transacaoProdutoId = 0;
    QString produto;
    double valorUnitario = 0; // price plus one unit's IPI
    double quantidade = 0;
    double subTotal = 0;
};
QList<LinhaCaixa> linhasVendaCaixa(long plTransacaoId);

// The header totals as the total routines left them.
struct TotaisCaixa {
    double produtos = 0, ipi = 0, icms = 0, total = 0;
};
TotaisCaixa totaisVendaCaixa(long plTransacaoId);

// The product's photo: "Fotos/<code>.jpg" in the folder of the network path. A typed text is
// only ever a file name in that folder: separators, "..", and characters a file name cannot
// hold give no photo (empty), and the caller shows the logo.
QString caminhoFotoCaixa(const QString& psPastaRede, const QString& psCodigo);
QString caminhoLogoCaixa(const QString& psPastaRede);

} // namespace balcao
