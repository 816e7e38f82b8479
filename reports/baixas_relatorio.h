#pragma once
// The settlements listing: one work row of RelatorioFinanceiro per settlement of the current
// unit's receivables or payables, with the account it went through, its variation (surcharge
// minus discount) and the total moved.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"
#include "reports/lancamentos_relatorio.h"

#include <QString>
#include <memory>

namespace relatorios {

// optFiltro's index.
enum class DataBaixa { Baixa = 0, Vencimento = 1, Lancamento = 2 };

struct FiltroBaixas {
    int senso = 1;
    DataBaixa data = DataBaixa::Vencimento;
    QString textoInicial, textoFinal; // empty when not given
    long caixaId = 0;                 // "Caixa"
    long contaMovimentoId = 0;        // "Conta Corrente"
    long pessoaId = 0, planoContaId = 0, centroCustoId = 0, tipoLancamentoId = 0;
};

// The account of a settlement: a cash box's description (kind 1), or the bank's code, "/", the
// agency, "/" and the number (kind 2); empty when there is none.
QString mfPegarDescricaoConta(long plContaId, int piTipo);
// Surcharge minus discount of the titles the settlement created, rounded to cents.
double mfPegarVariacaoPagamento(long plLancamentoBaixasId);
QString gfOrdemBaixas(DataBaixa peData);

ListagemLancamentos gfMontarListagemBaixas(const FiltroBaixas& pFiltro);
// The header texts are those of the titles listing, without the seller line.
std::unique_ptr<report::Relatorio> gfCriarRptBLanc(const TextosLancamentos& ptTextos);

} // namespace relatorios
