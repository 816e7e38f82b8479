#pragma once
// Quarterly purchase and sale analysis (frmReACV): product by product, the sales and purchases of
// three consecutive calendar months in quantity or in money, their totals and monthly averages,
// and the own stock at the end of the third month with its value. Work table RelatorioAnaliseACV.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace relatorios {

// "Ordem do Relatório" (optOrdem's index); Nenhuma while none is chosen.
enum class OrdemAnaliseTrimestral { Referencia = 0, Alfabetica = 1, Quantidade = 2, Nenhuma = 3 };

struct FiltroAnaliseTrimestral {
    QString textoMes; // "Mês Inicial", mm/yyyy
    bool reais = false;
    bool ipi = false; // only with reais
    long subGrupoId = 0;
    QString textoSubGrupo;
    long clienteId = 0;
    QString textoCliente;
    long fornecedorId = 0;
    QString textoFornecedor;
    bool somenteExibidos = false;
    OrdemAnaliseTrimestral ordem = OrdemAnaliseTrimestral::Referencia;

    // First day of month 1; invalid when the text is no month.
    QDate inicio() const;
    // First and last day of month 1, 2 and 3.
    std::array<std::pair<QDate, QDate>, 3> meses() const;
};

struct AnaliseTrimestral {
    comum::Resultado resultado;
    report::Dados dados; // the work rows in the chosen order
    QString filtro;
    std::array<QString, 3> titulosMeses; // lblPrimeiro .. lblTerceiro: "01/11/2023 à 30/11/2023"
};

// pfProgresso receives the products done and their number after each product.
AnaliseTrimestral msImprimirAnaliseTrimestral(const FiltroAnaliseTrimestral& pFiltro, qint16 piPermissao,
                                              const std::function<void(int, int)>& pfProgresso = {});

// The design rptACV (landscape).
std::unique_ptr<report::Relatorio> gfCriarRptACV();

} // namespace relatorios
