#pragma once
// The collection letter of a contract (rptCobra): the contract's installments due in a
// reference month, object by object, then what the same client bought in a sales period
// (parts and accessories, other services, loans and consignments), with totals, due dates,
// the unit's letterhead and footer. Its rows go to the work table RelatorioCobranca.
#include "contracts/relatorios_contrato.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <memory>
#include <optional>

namespace contratos {

// The contract of the current unit as "Dados do Contrato" shows it; a contract without objects
// is not found.
struct ContratoCobranca {
    long id = 0;
    long clienteId = 0;
    QString cliente;     // in capitals
    QString responsavel; // in capitals
    QDate dataContrato;
    int parcelas = 0;
    double valorMensal = 0; // the first object's ValorTotal
    QString inicioVigencia, finalVigencia;
    QDate primeiraParcela;
};
std::optional<ContratoCobranca> gfLerContratoCobranca(long plContratoId, long plUnidade);

// "mm/yyyy" of an existing month.
bool gfReferenciaCobrancaValida(const QString& psReferencia);
inline const QString ksReferenciaInvalida = QStringLiteral("Mês/Ano de referência invalido.");
inline const QString ksCabecalhoCobranca =
    QStringLiteral("Relatório de Cobrança de Gerenciamento e Monitoramento de Veículos.");

struct FiltroCartaCobranca {
    long contratoId = 0;
    long clienteId = 0;
    QString referencia; // mm/yyyy
    QDate emissao;
    QDate vendaInicial, vendaFinal;
    bool todasUnidades = true;
    QString cabecalho, anotacao;
};

struct CartaCobranca {
    comum::Resultado resultado;
    report::Dados dados; // the work rows in key order
    double totalContrato = 0, totalVendas = 0, totalServicos = 0;
    QString vencimentosContrato, vencimentosVendas, vencimentosServicos;
};
CartaCobranca msImprimirCartaCobranca(const FiltroCartaCobranca& pFiltro, qint16 piPermissao);

std::unique_ptr<report::Relatorio> gfCriarRptCobra();
// Letterhead, addressee, month, contract line, totals and footer of the letter; the logo from
// the unit's logo path when the file is there.
void gfPreencherCartaCobranca(report::Relatorio& poRelatorio, const FiltroCartaCobranca& pFiltro,
                              const ContratoCobranca& pContrato, const CartaCobranca& pCarta);

} // namespace contratos
