#pragma once
// Commission amounts of a seller and the income tax withheld on commissions.
//
// The list query is the commission screen's selection: "SELECT * FROM Transacao a ... Lancamento b
// ... ORDER BY a.VendedorID". The routines derive from it a sum of the titles' ValorOriginal and
// the list of its transactions, limited to the seller when the query does not name one.
#include <QDate>
#include <QString>

// The accumulated value spread over the items (products and services) sold in the listed
// transactions, each at its own commission percentage.
double gfCalcularComissaoItens(long plVendedorId, double pdValorAcumulado, const QString& psConsulta);
// Percentage of the value band (FaixaValorComissao) that holds the listed titles' total; 0 when none.
double gfPegarPercentualComissaoFaixa(long plVendedorId, const QString& psConsulta);
// Each listed transaction's stored percentage on its total less freight and ICMS-ST.
// psTransacoes: transaction ids separated by commas.
double gfCalcularComissaoTransacoes(long plVendedorId, const QString& psTransacoes);
// Income tax to withhold on a commission due on pdtVencimento. A natural person is taxed on the
// month's gross commissions by the TabelaPF band, less the band's deduction and the tax already
// withheld; pdDeducao receives the part of the band's deduction not taken yet. A legal entity
// pays 1.5 %, nothing when that is below 10 (pdDeducao is then left as passed).
double gfCalcularIRRFComissao(long plPessoaId, double pdValor, const QDate& pdtVencimento, double& pdDeducao);
