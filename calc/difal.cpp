#include "calc/difal.h"

#include "calc/consultas.h"
#include "common/formatacao.h"

double percentualPartilhaDIFAL(int ano, double partilhaAtual)
{
    if (ano >= 2019) return 100;
    if (ano == 2018) return 80;
    if (ano == 2017) return 60;
    if (ano == 2016) return 40;
    return partilhaAtual;
}

ResultadoDIFAL calcularDIFAL(double valorBase, const AliquotasEstadoDIFAL& a, int ano, double partilhaAtual)
{
    ResultadoDIFAL r;
    r.percentualPartilha = percentualPartilhaDIFAL(ano, partilhaAtual);
    r.aliquotaInterestadual = a.interestadual;
    if (valorBase <= 0)
        return r;
    // Rates keep their decimals: a poverty fund of 1.5 % or an internal rate of 17.5 % are real rates.
    r.aliquotaFCP = a.fcp;
    r.aliquotaInterna = a.interna;
    r.base = gfArredondar(valorBase, 2);
    r.valorFCP = gfArredondar(r.base * r.aliquotaFCP / 100.0, 2);
    const double diferenca =
        gfArredondar(r.base * r.aliquotaInterna / 100.0 - r.base * r.aliquotaInterestadual / 100.0, 2);
    r.valorDestino = gfArredondar(diferenca * r.percentualPartilha / 100.0, 2);
    r.valorOrigem = gfArredondar(diferenca - r.valorDestino, 2);
    return r;
}

AliquotasEstadoDIFAL lerAliquotasEstadoDIFAL(long plEstadoId)
{
    AliquotasEstadoDIFAL a;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT PercentualICMS, PercentualFCP, PercentualICMSInterno FROM Estado WHERE EstadoID = ?"),
        {qlonglong(plEstadoId)});
    if (!rs.eof()) {
        a.interestadual = rs["PercentualICMS"].toDouble();
        a.fcp = rs["PercentualFCP"].toDouble();
        a.interna = rs["PercentualICMSInterno"].toDouble();
    }
    return a;
}

void gfCalcularDIFAL(double pdValorBase, double& pdFCPUFDest, double& pdBCUFDest, double& pdICMSUFDest,
                     double& pdICMSInter, double& pdICMSInterPart, double& pdValorFCPUFDest, double& pdValorICMSUFDest,
                     double& pdValorICMSUFRemet, long plEstadoId, const QDate& pdtData)
{
    const ResultadoDIFAL r =
        calcularDIFAL(pdValorBase, lerAliquotasEstadoDIFAL(plEstadoId), pdtData.year(), pdICMSInterPart);
    pdFCPUFDest = r.aliquotaFCP;
    pdBCUFDest = r.base;
    pdICMSUFDest = r.aliquotaInterna;
    pdICMSInter = r.aliquotaInterestadual;
    pdICMSInterPart = r.percentualPartilha;
    pdValorFCPUFDest = r.valorFCP;
    pdValorICMSUFDest = r.valorDestino;
    pdValorICMSUFRemet = r.valorOrigem;
}
