#pragma once
// PIS and COFINS (or the Simples Nacional values) of one line from its nature of operation,
// and the line's approximate tax burden.
#include "calc/natureza_impostos.h"

struct PisCofinsLinha {
    double basePIS = 0;
    double baseCOFINS = 0;
    double aliquotaPIS = 0;
    double aliquotaCOFINS = 0;
    double valorPIS = 0;
    double valorCOFINS = 0;
    double valorSN = 0;
    double valorSNICMS = 0;
    double aliquotaSNTotal = 0;
    double aliquotaSNICMS = 0;
    long cstPIS = 0;
    long cstCOFINS = 0;
    long cstIPI = 0;
    double reducaoBasePIS = 0;
    double reducaoBaseCOFINS = 0;
};

// The rules without the database. Each tax has its own base: the line value less its own
// reduction, so one tax's situation never changes the other's.
PisCofinsLinha calcularPisCofins(double pdValorLinha, const ImpostosNatureza& n, bool pbRegimeNormal);

// Reads the nature and the company regime, then computes.
PisCofinsLinha gfCalcularPisCofins(long plNaturezaId, double pdValorLinha);

// Results of gfCalcularTributosAproximados.
inline constexpr int kTributosCalculados = 0;
inline constexpr int kTributosNaoAplicados = 100;
inline constexpr int kTributosPeloChamador = 200;

// Approximate burden of a line by the company's source: 1 none, 2 the caller sums the line's
// own taxes, 3 the IBPT table, 4 the NCM classification (or the service) entered by hand.
int gfCalcularTributosAproximados(int& piFonte, long plProdutoId, double pdValorLinha, double& pdPercentual,
                                  double& pdValor, long plNaturezaId, int piOrigem, long plServicoId);
