#pragma once
// The express sale's defaults of each operating unit (ConfiguracaoVendaRapida): the client,
// nature, payment type and condition, cost centre, invoice model and series the counter sales
// take, how products are typed, table or comanda numbering and the fiscal-coupon options.
#include "common/gravacao.h"

#include <QString>
#include <optional>

namespace balcao {

// How products are typed on the express sale.
inline constexpr long kAcessoReferencia = 1;
inline constexpr long kAcessoCodigoBarras = 2;
// The one fiscal printer model offered.
inline constexpr long kImpressoraBematech = 1;

struct ConfiguracaoVendaRapida {
    long id = 0; // 0 while the unit has no row
    long unidadeId = 0;
    long centroCustoId = 0;
    std::optional<long> ultimoCupomFiscal;
    long tipoPagamentoId = 0;
    long condicaoPagamentoId = 0;
    long pessoaId = 0;
    long modeloNFId = 0;
    long serieNFId = 0;
    long impressora = 0;
    long acessarProduto = kAcessoReferencia;
    bool notaFiscalManual = false;
    bool solicitarSenha = false;
    bool vendaPorComanda = false;
    long naturezaId = 0;

    bool porCodigoBarras() const { return acessarProduto != kAcessoReferencia; }
};

// The row of the unit; nothing when it has none (Null numbers read as 0).
std::optional<ConfiguracaoVendaRapida> lerConfiguracaoVendaRapida(long plUnidadeId);

inline const QString kTipoPagamentoNaoSelecionado = QStringLiteral("O campo Tipo de Pagto. deve ser selecionado.");
inline const QString kSerieObrigatoria = QStringLiteral("O campo Série precisa ser informado.");

// The checks of what the screen chose, in its order: the first failure with its control.
// pbImpressoraFiscal: the company uses a fiscal printer (last coupon and printer required).
std::optional<comum::Resultado> consistirConfiguracao(const ConfiguracaoVendaRapida& c, bool pbImpressoraFiscal);

// Inserts the unit's row (c.id 0, which then receives the key) or updates the stored one;
// the last coupon and the printer are written only while the company uses a fiscal printer
// (inserted as Null otherwise). The screen passes the write permission of its own screen.
comum::Resultado gravarConfiguracaoVendaRapida(ConfiguracaoVendaRapida& c, bool pbImpressoraFiscal, qint16 piPermissao);

} // namespace balcao
