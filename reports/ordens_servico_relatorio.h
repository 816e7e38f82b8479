#pragma once
// The service-order report (frmRelOS): the service orders of a period, of every unit, with their
// client, status, value, call and conclusion dates and the days taken, in RelatorioDiversos.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <memory>

namespace relatorios {

// The date the period applies to (frame "Filtro por Data").
enum class DataOrdemServico { OrdemServico, Chamado, Conclusao };

struct FiltroOrdensServico {
    DataOrdemServico data = DataOrdemServico::Chamado;
    QDate inicial, final;
    long situacaoId = 0, centroCustoId = 0, clienteId = 0, vendedorId = 0, tecnicoId = 0;
};

// The texts of the chosen filters, as the screen shows them.
struct TextosOrdensServico {
    QString situacao{}, centroCusto{};     // empty when none chosen
    QString clienteDocumento, clienteNome; // the CPF/CNPJ box and the combo
    QString vendedorDocumento{}, vendedorNome{};
    QString tecnicoDocumento{}, tecnicoNome{};
};
QString gfFiltroOrdensServico(const FiltroOrdensServico& pFiltro, const TextosOrdensServico& pTextos);

struct ListaOrdensServico {
    comum::Resultado resultado;
    report::Dados dados;
    int concluidas = 0;    // orders with both dates
    long diasTotal = 0;    // their days added up
    double media = 0;      // diasTotal / concluidas when diasTotal is at least 1
    double valorTotal = 0; // every listed order's value
};
ListaOrdensServico gfMontarListaOrdensServico(const FiltroOrdensServico& pFiltro, qint16 piPermissao);

std::unique_ptr<report::Relatorio> gfCriarRptRelOS();
// The report-footer panels and lblUnidade.
void gfPreencherRptRelOS(report::Relatorio& poRelatorio, const ListaOrdensServico& pLista, const QString& psUnidade);

} // namespace relatorios
