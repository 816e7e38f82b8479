#pragma once
// The work rows of the transaction printout (RelatorioMovimento, this workstation's): the
// items and the services, each with its group and summary lines, the one discount the print
// shows and the installments' line. Quantities and unit values keep the configured decimals;
// the summaries add up the lines' stored totals.
#include "common/gravacao.h"

#include <QString>
#include <QVariantList>

namespace transacoes {

inline const QString kGrupoProdutosImpressao = QStringLiteral("Produtos/Itens");
inline const QString kGrupoServicosImpressao = QStringLiteral("Serviços Prestados");
inline const QString kResumoProdutosImpressao = QStringLiteral("              Resumo Produtos/Itens");
inline const QString kResumoServicosImpressao = QStringLiteral("              Total dos Serviços");

struct [[nodiscard]] ImpressaoVenda : comum::Resultado {
    // Gross less net over the printed lines, each at its quantity; never below 0. The products'
    // summary line carries the same figure.
    double desconto = 0;
    // "Vlr. Total" of each row in print order: the line's stored total; Null on group and
    // summary lines.
    QVariantList totais;
};

// Rewrites this workstation's rows for the transaction, in print order.
ImpressaoVenda montarImpressaoVenda(long plTransacaoId, qint16 piPermissao);

// "dd/mm/yyyy - 1.234,56 | dd/mm/yyyy - ..." of the transaction's titles by due date; empty without.
QString textoVencimentosImpressao(long plTransacaoId);

} // namespace transacoes
