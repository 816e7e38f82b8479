#pragma once
// A production (Producao) turned into an exit transaction of its supplier: the header with the
// production's number and one line per material sent, priced and taxed as the items tab would,
// with the totals and installments, in one database transaction: all of it or nothing. A
// production becomes one exit; a second conversion is refused.
#include "transactions/kit_venda.h"
#include "transactions/perguntas_venda.h"
#include "transactions/venda.h"

#include <QString>
#include <optional>

namespace transacoes {

inline const QString kProducaoNaoEncontrada = QStringLiteral("Produção não encontrada na Base de Dados.");
inline const QString kConfirmaConversaoProducao = QStringLiteral("Confirma a Conversão da Produção e seus Itens ?");
QString textoProducaoJaConvertida(long plProducaoId, long plTransacaoId);

// The production's supplier, as the party fields show it.
struct FornecedorProducao {
    long pessoaId = 0;
    QString cpfCnpj;
    QString nome;
};
// mfConsultarDadosProducao's read: nothing when there is no such production.
std::optional<FornecedorProducao> lerFornecedorProducao(long plProducaoId);

// The exit of the current unit that the production became; 0 for none.
long transacaoDaProducao(long plProducaoId);

// The header in v (its checks passed) inserted with the production's number, then the materials
// as lines. The lines are left in the document; the items tab's line is left empty. After the
// commit the titles are settled at sight as after a header save.
ResultadoPacote converterProducao(Venda& v, long plProducaoId, const PerguntasVenda& p);

} // namespace transacoes
