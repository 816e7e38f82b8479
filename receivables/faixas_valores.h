#pragma once
// Tables of value bands kept in key order: the commission bands (FaixaValorComissao) and
// the income-tax bands of natural persons (TabelaPF). A band holds the values from its
// start to its end, both included; in key order each band starts above the end of the one
// before, so bands never overlap. A new band takes the highest key and goes last; only the
// last band may be deleted. The payables read the income-tax table through faixaDoValor.
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace contas {

struct TabelaFaixas {
    QString tabela;
    QString chave;
    QStringList colunas; // the band's own figures after ValorInicial and ValorFinal
    QStringList campos;  // the window's field and label of each figure, for a refusal
    QStringList rotulos;
    // The income-tax table leaves no gap between bands: only its last band may go. Commission
    // bands allow gaps, and any of them may be deleted once chosen and saved.
    bool somenteUltimaExcluivel = true;
};

// FaixaValorComissao: PercentualComissao.
const TabelaFaixas& faixasComissao();
// TabelaPF: PercentualImposto, ValorDeducao.
const TabelaFaixas& faixasImpostoRenda();

struct Faixa {
    long id = 0; // 0: a new band
    double inicial = 0;
    double final = 0;
    QList<double> valores; // one per TabelaFaixas::colunas
};

inline const QString ksFaixaAnterior =
    QStringLiteral("Valor Inicial deve ser maior do que o Valor Final da Faixa anterior.");
inline const QString ksFaixaPosterior =
    QStringLiteral("Valor Final deve ser menor do que o Valor Inicial da Faixa posterior.");

// Every band in key order.
QList<Faixa> listarFaixas(const TabelaFaixas& pdTabela);
std::optional<Faixa> carregarFaixa(const TabelaFaixas& pdTabela, long plId);
// The band with the highest key; 0 when the table is empty.
long ultimaFaixa(const TabelaFaixas& pdTabela);

// The neighbours' rule for a band with these bounds (id 0: a new band, compared with the last
// one only; the first band starts at 0 or above). A refusal names the field at fault
// (txtInicial or txtFinal).
comum::Resultado conferirFaixasVizinhas(const TabelaFaixas& pdTabela, const Faixa& pdFaixa);

// Inserts a new band (pdFaixa.id receives its key) or updates the band with pdFaixa.id, after
// the neighbours' rule read again inside the transaction. Values are kept with 2 decimals;
// a figure below zero is refused naming its field.
comum::Resultado gravarFaixa(const TabelaFaixas& pdTabela, Faixa& pdFaixa, qint16 piPermissao);
// Deletes the band; where only the last may go, refused for any other.
comum::Resultado excluirFaixa(const TabelaFaixas& pdTabela, long plId, qint16 piPermissao);

// The first band in key order that holds the value (taken to the cent); nullopt in a gap.
std::optional<Faixa> faixaDoValor(const TabelaFaixas& pdTabela, double pdValor);

} // namespace contas
