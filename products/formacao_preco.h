#pragma once
// The price-formation worksheet of a product (ProdutoFormatacaoPreco, one row per
// product): the unit cost A from the purchase, the fixed-cost share of B over C, the
// incidences D on the sale price, the mark-up E and the computed price F = A × E.
// Every figure is kept as the text the worksheet shows, and each step reads the shown
// (rounded) figure of the one before, so the screen and the stored row agree.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QString>
#include <optional>

namespace produtos {

struct FormacaoPreco {
    // A
    QString valorCompra, aliquotaIPI, valorIPI, aliquotaICMS, valorICMS, frete, aliquotaICMSFrete, valorICMSFrete,
        outrosCustos;
    // B and C
    QString custosFixos, vendasMensais;
    // D, in the order they are summed
    QString dIPI, dICMS, dSimples, dComissao, dFrete, dEncargos, dLucro;
    // Results as shown
    QString totalCompra, custoTotal, custoFixoVenda, totalIncidencias, divisor, multiplicador, precoCalculado;
};

// The other half of a rate and value pair: the value of a rate over its base
// ("###,###,##0.00", only for a rate above 0), or the rate of a value ("##0.00", only
// when the base and the value are above 0). Nothing when the other field keeps its text.
std::optional<QString> valorDaAliquota(const QString& psAliquota, const QString& psBase);
std::optional<QString> aliquotaDoValor(const QString& psValor, const QString& psBase);

// The totals without checks (after a load): blank fields count as 0, blank D fields
// become "0".
void calcularTotaisFormacao(FormacaoPreco& f);
// Every field checked in the worksheet's order while the totals run; the first
// failure stops there, the figures before it recomputed. A total of incidences that
// leaves no mark-up divisor (D of 99,995 % or more) fails on the profit field.
Checagem calcularFormacaoPreco(FormacaoPreco& f);

inline const QString kIncidenciasSemDivisor =
    QStringLiteral("O Total das Incidências (D) deve ser menor que 100%: não há Mark Up possível.");

// The stored row in the worksheet's formats, with its totals; nothing without a row.
std::optional<FormacaoPreco> lerFormacaoPreco(long plProdutoID);
// Replaces the product's row with the worksheet's figures, in one transaction: a failed
// insert keeps the row that was stored.
comum::Resultado gravarFormacaoPreco(long plProdutoID, const FormacaoPreco& f, qint16 piPermissao);

} // namespace produtos
