#pragma once
// Small readers shared by the product, transaction, report and export screens: the retained
// ICMS-ST text, the counter-sale item, FCI data, purchase prices, exchange rates and cost centres.
#include <QDate>
#include <QString>

// DadosIVAICMS of a standard text; false when the text does not exist.
bool gfVerificarHistoricoIVAICMS(long plHistoricoId);
// One summary line per ICMS-ST margin of the transaction's lines; empty without ICMS-ST.
QString gfMontarTextoICMSRetido(long plTransacaoId);

// Unit price and one unit's ICMS and IPI of a counter-sale item; without a fixed company
// percentage the rate the sale lines take for the final consumer in the company's state.
bool gfCalcularImpostosItemCupom(long plProdutoId, double& pdValorUnitario, double& pdAliquotaICMS, double& pdValorICMS,
                                 double& pdAliquotaIPI, double& pdValorIPI);

// FCI control number of the product's latest received form that gave one.
QString gfPegarDadosFCI(long plProdutoId, double& pdPercentual, QDate& pdtVerificacao, QString& psHoraVerificacao);

// Purchase prices (purchases: TipoTransacaoID 5, SensoID 1) in the current unit, as text.
QString gfPegarUltimoValorCompra(long plProdutoId);
// "MEDIASIMPLES" with a valid pdtFim counts the purchases up to that day only.
QString gfPegarValorEntradaProduto(long plProdutoId, const QDate& pdtData, const QString& psModo,
                                   const QDate& pdtFim = {});
double gfPegarUltimoValorCusto(long plProdutoId, long plUnidadeOperacionalId);

void gfPegarCotacaoMoeda(long plMoedaId, QDate& pdtData, double& pdValor);
bool gfPegarFreteTransacao(long plTransacaoId, double& pdValorFrete);
long gfPegarCentroCustoProduto(long plProdutoId);
long gfPegarCentroCustoServico(long plServicoId);
