#pragma once
// Approximate tax burden percentages (TabelaIBPT) of NCM codes and services.
#include <QString>

// First matching row's percentages rounded to 2 decimals; false and zeros when none matches.
bool gfConsultarTabelaIBPT(const QString& psNcm, const QString& psExcecao, const QString& psServico,
                           double& pdPercentualNacional, double& pdPercentualImportado);

// The lookup of the NCM and service screens: fills the texts of the national and imported
// fields ("##0,00"), or shows why it could not. Returns true when a row was found.
bool gfExibirPercentualIBPT(const QString& psNcm, const QString& psExcecao, const QString& psServico,
                            QString* psNacional, QString* psImportado);

// Copies the table's percentages into every NCM classification and service. Stops at
// the first write that fails and answers its result (kSqlExecutado when all went).
int gfAtualizarPercentuaisIBPT();

// Burden of the product's NCM classification for an NF-e origin of the goods.
double gfPegarPercentualImpostosProduto(long plProdutoId, int piOrigem);
// Which column an origin takes: 1 national, 2 imported, 0 none.
int colunaPercentualOrigem(int piOrigem);
