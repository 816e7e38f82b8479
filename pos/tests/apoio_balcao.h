#pragma once
// The express-sale fixture: the NF-e environment and issuer (São Paulo), a client in Goiânia
// with its commercial address, a sale nature with its tax ids, three products with valid
// GTINs (one serial-controlled), a cash box, a 30/60 condition and the unit's express-sale
// defaults.
#include "nfe/tests/apoio_nfe.h"
#include "pos/configuracao_venda_rapida.h"
#include "pos/venda_rapida.h"

#include <QString>

namespace balcao::teste {

// The data of the express-sale tests, for the core's fixture and the windows' alike.
struct DadosBalcao {
    // goConexao open, the NF-e scenario built.
    void montar(nfe::teste::CenarioNFe& poCenario);
    // The unit's defaults, its condition tied to the cash box when pbComCaixa.
    ConfiguracaoVendaRapida configurar(bool pbComCaixa, long plAcesso = kAcessoCodigoBarras);

    long cliente = 0, natureza = 0, caixa = 0, condicao3060 = 0, condicaoCaixa = 0;
    long cadeira = 0, mesa = 0, impressora = 0;
    transacoes::PerguntasVenda perguntas;
    QStringList seriesPedidas;
};

class TesteBalcao : public nfe::teste::TesteNFe, protected DadosBalcao {
protected:
    void SetUp() override;

    // A sale opened with the defaults (permission 1).
    VendaRapida abrir(const QString& psMesa = {});
    // One item by barcode: looked up, quantity, recorded; the serial picker takes the first
    // free serials of the product.
    transacoes::ResultadoComBaixa item(VendaRapida& v, const QString& psCodigo, double pdQuantidade);
    double real(const QString& sql, const QVariantList& p = {});
};

} // namespace balcao::teste
