#pragma once
// The contracts-and-objects report: per client, the objects placed under the client's
// contracts in a date range on one of four dates. Its rows go to the work table
// RelatorioContrato (a heading row per client, then a row per object) and feed rptRelCo.
#include "contracts/relatorios_contrato.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <memory>

namespace contratos {

// optTipo's index.
enum class DataRelatorioContrato { Contrato = 0, Instalacao = 1, VigenciaInicial = 2, VigenciaFinal = 3 };

struct FiltroContratosObjetos {
    DataRelatorioContrato data = DataRelatorioContrato::Contrato;
    QString textoInicial; // dd/mm/yyyy as typed
    QString textoFinal;
    long clienteId = 0; // 0: every client ("Todas")
};

// "Filtro: Data do Contrato - Período entre: 01/01/2024 e 31/01/2024".
QString gfFiltroContratosObjetos(const FiltroContratosObjetos& pFiltro);

LinhasRelatorio msImprimirContratosObjetos(const FiltroContratosObjetos& pFiltro, qint16 piPermissao);

inline const QString ksTituloContratosObjetos = QStringLiteral("Relatório de Contratos e Objetos");
std::unique_ptr<report::Relatorio> gfCriarRptRelCo();

} // namespace contratos
