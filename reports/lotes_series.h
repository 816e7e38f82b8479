#pragma once
// The serial-number reports of own production: the traceability of the sold serials
// (rptLote) and the inventory of the serials still in stock (rptInvSerie), both of the
// current operating unit and read straight from ProdutoSerie; nothing is written.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace relatorios {

struct FiltroLotes {
    long clienteId = 0; // 0: every client
    QString nomeCliente{};
    long produtoId = 0;
    QDate producaoInicial{}; // invalid: no production period
    QDate producaoFinal{};
    QDate vendaInicial{}; // invalid: no sale period
    QDate vendaFinal{};
    std::optional<qlonglong> lote{}; // the lot as a whole number; the screen refuses any other text
    QString serie{};                 // matched whole; empty: every serial
};

// A lot as typed: a whole number, or nothing when the text is not one.
std::optional<qlonglong> gfLerNumeroLote(const QString& psTexto);

QString gfFiltroLotes(const FiltroLotes& pFiltro);
// One line per sold serial: Codigo, Descricao, DataProducao, Lote, NumeroNota, Data, Nome, NumeroSerie
// and the ProdutoSerie columns, ordered by product code and sale date. The invoice is the
// transaction's issued invoice, else its manual number.
report::Dados gfLerLotes(const FiltroLotes& pFiltro);

struct FiltroInventarioSerie {
    long subGrupoId = 0;
    QString textoSubGrupo{}; // empty: "Todos"
    long produtoId = 0;
    QString textoProduto{};
    std::optional<qlonglong> producaoId{};
};
QString gfFiltroInventarioSerie(const FiltroInventarioSerie& pFiltro);
// Unsold serials: Codigo, Descricao, ValorReais, ProdutoID, ProducaoID, NumeroSerie by description, serial.
report::Dados gfLerInventarioSerie(const FiltroInventarioSerie& pFiltro);

std::unique_ptr<report::Relatorio> gfCriarRptLote();
std::unique_ptr<report::Relatorio> gfCriarRptInvSerie();

} // namespace relatorios
