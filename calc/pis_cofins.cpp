#include "calc/pis_cofins.h"

#include "calc/consultas.h"
#include "calc/ibpt.h"
#include "common/formatacao.h"

namespace {

// One tax's step by its situation code; false when the code leaves the tax untouched.
void calcularContribuicao(long cst, double valorLinha, double reducao, double& base, double& aliquota, double& valor)
{
    const bool tributavel = (cst >= 1 && cst <= 3) || (cst == 99 && aliquota > 0);
    if (tributavel) {
        base = valorLinha * (100.0 - reducao) / 100.0;
        valor = base * aliquota / 100.0;
    } else if ((cst >= 4 && cst <= 9) || cst == 99) {
        base = 0;
        aliquota = 0;
        valor = 0;
    } else {
        // Other codes (49, 50...) are not computed here: the line value stays the base.
        base = valorLinha;
    }
}

} // namespace

PisCofinsLinha calcularPisCofins(double pdValorLinha, const ImpostosNatureza& n, bool pbRegimeNormal)
{
    PisCofinsLinha r;
    r.cstPIS = n.tributacaoPISId;
    r.cstCOFINS = n.tributacaoCOFINSId;
    r.cstIPI = n.tributacaoIPIId;
    r.reducaoBasePIS = n.descontoBasePIS;
    r.reducaoBaseCOFINS = n.descontoBaseCOFINS;
    r.aliquotaPIS = n.aliquotaPIS;
    r.aliquotaCOFINS = n.aliquotaCOFINS;
    r.aliquotaSNTotal = n.aliquotaSNTotal;
    r.aliquotaSNICMS = n.aliquotaSNICMS;
    r.basePIS = pdValorLinha;
    r.baseCOFINS = pdValorLinha;

    if (!pbRegimeNormal) {
        r.valorSN = gfArredondar(pdValorLinha * n.aliquotaSNTotal / 100.0, 2);
        r.valorSNICMS = gfArredondar(pdValorLinha * n.aliquotaSNICMS / 100.0, 2);
        return r;
    }
    calcularContribuicao(r.cstPIS, pdValorLinha, r.reducaoBasePIS, r.basePIS, r.aliquotaPIS, r.valorPIS);
    calcularContribuicao(r.cstCOFINS, pdValorLinha, r.reducaoBaseCOFINS, r.baseCOFINS, r.aliquotaCOFINS, r.valorCOFINS);
    return r;
}

PisCofinsLinha gfCalcularPisCofins(long plNaturezaId, double pdValorLinha)
{
    const ImpostosNatureza n = lerImpostosNatureza(plNaturezaId).value_or(ImpostosNatureza{});
    return calcularPisCofins(pdValorLinha, n, calc::regimeNormal());
}

int gfCalcularTributosAproximados(int& piFonte, long plProdutoId, double pdValorLinha, double& pdPercentual,
                                  double& pdValor, long plNaturezaId, int piOrigem, long plServicoId)
{
    piFonte = calc::campoConfiguracao(QStringLiteral("LeiTransparenciaFiscal")).toInt();
    const bool naturezaDesliga =
        calc::primeiroValor(QStringLiteral("SELECT LeiTransparenciaFiscal FROM Natureza WHERE NaturezaID = ?"),
                            {qlonglong(plNaturezaId)})
            .toLongLong()
        != 0;
    if (naturezaDesliga)
        return kTributosNaoAplicados;

    switch (piFonte) {
    case 1:
        pdPercentual = 0;
        pdValor = 0;
        return kTributosNaoAplicados;
    case 2:
        return kTributosPeloChamador;
    case 3:
        if (plProdutoId > 0) {
            db::Recordset rs = calc::consultar(
                QStringLiteral("SELECT ClassificacaoFiscal.Codigo, ClassificacaoFiscal.ExTipi, Produto.Importado "
                               "FROM Produto LEFT JOIN ClassificacaoFiscal ON "
                               "Produto.ClassificacaoFiscalID = ClassificacaoFiscal.ClassificacaoFiscalID "
                               "WHERE Produto.ProdutoID = ?"),
                {qlonglong(plProdutoId)});
            QString ncm, exTipi;
            bool importado = false;
            if (!rs.eof()) {
                ncm = rs["Codigo"].toString();
                exTipi = rs["ExTipi"].toString();
                importado = rs["Importado"].toBool();
            }
            rs.fechar();
            double nacional = 0, importados = 0;
            if (!ncm.trimmed().isEmpty())
                gfConsultarTabelaIBPT(ncm, exTipi, QString(), nacional, importados);
            pdPercentual = importado ? importados : nacional;
        } else if (plServicoId > 0) {
            const QString codigo =
                calc::primeiroValor(QStringLiteral("SELECT TipoServico.CodigoLST FROM Servico INNER JOIN TipoServico "
                                                   "ON Servico.TipoServicoID = TipoServico.TipoServicoID "
                                                   "WHERE Servico.ServicoID = ?"),
                                    {qlonglong(plServicoId)})
                    .toString();
            double nacional = 0, importados = 0;
            if (!codigo.trimmed().isEmpty())
                gfConsultarTabelaIBPT(QString(), QString(), codigo, nacional, importados);
            pdPercentual = nacional;
        } else {
            pdPercentual = 0;
            pdValor = 0;
            return kTributosCalculados;
        }
        break;
    case 4:
        if (plProdutoId > 0) {
            pdPercentual = gfPegarPercentualImpostosProduto(plProdutoId, piOrigem);
        } else if (plServicoId > 0) {
            pdPercentual = calc::primeiroValor(QStringLiteral("SELECT PercentualImpostos FROM Servico WHERE ServicoID = ?"),
                                               {qlonglong(plServicoId)})
                               .toDouble();
        } else {
            pdPercentual = 0;
            pdValor = 0;
            return kTributosCalculados;
        }
        break;
    default:
        return kTributosCalculados;
    }
    pdValor = pdValorLinha * pdPercentual / 100.0;
    return kTributosCalculados;
}
