#pragma once
// The receivables and payables listing (one work row of RelatorioFinanceiro per title of the
// current unit, with its days overdue and its open balance) and the settlements listing that
// shares the work table.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

namespace relatorios {

// optFiltro's index: the date column of the filter and of the order.
enum class DataLancamento { Inclusao = 0, Vencimento = 1, Lancamento = 2 };

struct FiltroLancamentos {
    int senso = 1; // 1 receivables, 2 payables
    DataLancamento data = DataLancamento::Vencimento;
    QString textoInicial; // dd/mm/yyyy as typed, empty when not given
    QString textoFinal;
    bool atrasados = true, pagos = true, previstos = true, negociados = false, cancelados = false;
    long pessoaId = 0;
    long vendedorId = 0; // seller or buyer of the title's transaction
    long administradoraId = 0;
    long planoContaId = 0;
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
};

// The header texts of rptLanc.
struct TextosLancamentos {
    QString titulo, unidade, plano, centro, tipo, periodo, ordem, rotuloVendedor, vendedor;
};
QString gfPeriodoLancamentos(const QString& psInicial, const QString& psFinal);
QString gfOrdemLancamentos(DataLancamento peData);

struct ListagemLancamentos {
    comum::Resultado resultado;
    report::Dados dados;
};
// The titles' rows, written, read and removed in one run; the write right is granted (any user
// who may open the screen prints it).
ListagemLancamentos gfMontarListagemLancamentos(const FiltroLancamentos& pFiltro);

std::unique_ptr<report::Relatorio> gfCriarRptLanc(const TextosLancamentos& ptTextos);

} // namespace relatorios
