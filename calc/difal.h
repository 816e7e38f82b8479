#pragma once
// Interstate ICMS sharing (DIFAL) and the destination's poverty fund (FCP) of one line.
#include <QDate>

struct AliquotasEstadoDIFAL {
    double interestadual = 0; // Estado.PercentualICMS
    double fcp = 0;           // Estado.PercentualFCP
    double interna = 0;       // Estado.PercentualICMSInterno
};

struct ResultadoDIFAL {
    double aliquotaFCP = 0;           // pFCPUFDest
    double base = 0;                  // vBCUFDest
    double aliquotaInterna = 0;       // pICMSUFDest
    double aliquotaInterestadual = 0; // pICMSInter
    double percentualPartilha = 0;    // pICMSInterPart (in and out)
    double valorFCP = 0;              // vFCPUFDest
    double valorDestino = 0;          // vICMSUFDest
    double valorOrigem = 0;           // vICMSUFRemet
};

// Destination's share of the difference by year; before 2016 the value passed stays.
double percentualPartilhaDIFAL(int ano, double partilhaAtual);

ResultadoDIFAL calcularDIFAL(double valorBase, const AliquotasEstadoDIFAL& aliquotas, int ano,
                             double partilhaAtual);

// The destination state's rates; zeros when the state has no row.
AliquotasEstadoDIFAL lerAliquotasEstadoDIFAL(long plEstadoId);

// Reads the destination state's rates and computes; the outputs are the NF-e fields.
void gfCalcularDIFAL(double pdValorBase, double& pdFCPUFDest, double& pdBCUFDest,
                     double& pdICMSUFDest, double& pdICMSInter, double& pdICMSInterPart,
                     double& pdValorFCPUFDest, double& pdValorICMSUFDest,
                     double& pdValorICMSUFRemet, long plEstadoId, const QDate& pdtData);
