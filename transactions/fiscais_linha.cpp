#include "transactions/fiscais_linha.h"

#include "common/formatacao.h"
#include "platform/db/recordset.h"
#include "transactions/colunas_linha.h"
#include "transactions/valores_parametro.h"

namespace transacoes {

namespace {

void colunaFiscal(QStringList* n, QVariantList& p, const char* nome, const QVariant& valor)
{
    if (n) *n << QLatin1String(nome);
    p << valor;
}

} // namespace

void colunasDifalLinha(const ResultadoDIFAL& d, QStringList* n, QVariantList& p)
{
    colunaFiscal(n, p, "vBCUFDest", valor2(d.base));
    colunaFiscal(n, p, "pFCPUFDest", valor2(d.aliquotaFCP));
    colunaFiscal(n, p, "pICMSUFDest", valor2(d.aliquotaInterna));
    colunaFiscal(n, p, "pICMSInter", valor2(d.aliquotaInterestadual));
    colunaFiscal(n, p, "pICMSInterPart", valor2(d.percentualPartilha));
    colunaFiscal(n, p, "vFCPUFDest", valor2(d.valorFCP));
    colunaFiscal(n, p, "vICMSUFDest", valor2(d.valorDestino));
    colunaFiscal(n, p, "vICMSUFRemet", valor2(d.valorOrigem));
}

void colunasFiscaisLinha(const ProdutoDocumento& l, QStringList* n, QVariantList& p)
{
    ColunasGravacao(TabelaLinha::Transacao, n, p)(CampoLinha::TributacaoIPIEnq, qlonglong(l.tributacaoIPIEnqId));
    colunaFiscal(n, p, "IPICodigoEnquadramento", textoOuNulo(l.ipiCodigoEnquadramento));
    colunasDifalLinha(l.difal, n, p);
    // The NF-e takes the seven digits: a code typed with the mask's points loses them.
    colunaFiscal(n, p, "CodigoCEST", textoOuNulo(gfExtrairNumeros(l.cest)));
    colunaFiscal(n, p, "FCINumeroControle", textoOuNulo(l.fciNumero));
    colunaFiscal(n, p, "FCIDataVerif", l.fciData.isValid() ? QVariant(l.fciData) : QVariant());
    colunaFiscal(n, p, "FCIHoraVerif", textoOuNulo(l.fciHora));
    colunaFiscal(n, p, "FCIPercCI", l.fciPercentual ? valor2(*l.fciPercentual) : QVariant());
}

void lerFiscaisLinha(const db::Recordset& rs, ProdutoDocumento& l)
{
    lerCamposLinha(rs, TabelaLinha::Transacao, {CampoLinha::TributacaoIPIEnq}, l);
    l.ipiCodigoEnquadramento = rs["IPICodigoEnquadramento"].toString().trimmed();
    ResultadoDIFAL& d = l.difal;
    d.base = rs["vBCUFDest"].toDouble();
    d.aliquotaFCP = rs["pFCPUFDest"].toDouble();
    d.aliquotaInterna = rs["pICMSUFDest"].toDouble();
    d.aliquotaInterestadual = rs["pICMSInter"].toDouble();
    d.percentualPartilha = rs["pICMSInterPart"].toDouble();
    d.valorFCP = rs["vFCPUFDest"].toDouble();
    d.valorDestino = rs["vICMSUFDest"].toDouble();
    d.valorOrigem = rs["vICMSUFRemet"].toDouble();
    l.cest = rs["CodigoCEST"].toString().trimmed();
    l.fciNumero = rs["FCINumeroControle"].toString().trimmed();
    l.fciData = rs["FCIDataVerif"].toDate();
    l.fciHora = rs["FCIHoraVerif"].toString().trimmed();
    const db::Valor percentual = rs["FCIPercCI"];
    l.fciPercentual = percentual.isNull() ? std::nullopt : std::optional<double>(percentual.toDouble());
}

} // namespace transacoes
