#pragma once
// The price list of products or services: the prices of one price table, of the register, or
// of the register less one client's discounts (products only).
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

namespace relatorios {

// optTipo's and optOrigem's indexes.
enum class TipoTabelaPrecos { Itens = 0, Servicos = 1 };
enum class OrigemTabelaPrecos { TabelaPreco = 0, Cadastro = 1, DescontoCliente = 2 };
// optOrdem's index.
enum class OrdemTabelaPrecos { Descricao = 0, Referencia = 1, Marca = 2 };

struct FiltroTabelaPrecos {
    TipoTabelaPrecos tipo = TipoTabelaPrecos::Itens;
    OrigemTabelaPrecos origem = OrigemTabelaPrecos::TabelaPreco;
    long escolhidoId = 0; // the price-table group or the client
    QString textoEscolhido = {};
    OrdemTabelaPrecos ordem = OrdemTabelaPrecos::Marca;
    bool somenteExibidos = false; // chkExibir (products of the register or client origins)
};

QString gfFiltroTabelaPrecos(const FiltroTabelaPrecos& pFiltro);

struct TabelaPrecos {
    comum::Resultado resultado;
    report::Dados dados; // the distinct rows of the run in the chosen order
};
// The work rows of RelatorioTabelaPreco; pProgresso(feitos, total) after each row.
TabelaPrecos msImprimirTabelaPrecos(const FiltroTabelaPrecos& pFiltro, qint16 piPermissao,
                                    const std::function<void(int, int)>& pProgresso = {});

std::unique_ptr<report::Relatorio> gfCriarRptTabPr();

} // namespace relatorios
