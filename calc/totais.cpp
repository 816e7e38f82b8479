#include "calc/totais.h"

#include "calc/consultas.h"
#include "calc/impostos_servico.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"

#include <cmath>
#include <stdexcept>

namespace {

void exigirTabela(const QString& tabela)
{
    if (!gfTabelaDocumentoValida(tabela))
        throw std::invalid_argument("tabela de documento desconhecida: " + tabela.toStdString());
}

// A sum over the lines rounds every column of every line. Below 1e9 and away from a half cent
// (by more than both the product's error and the rounding's 15 digits), the decimal rounding
// lands on the cents nearest v * 100, and their quotient by 100 is the nearest double to them,
// as the rounding's written form reads back: the costly decimal rounding runs only near a half.
double d2(double v)
{
    if (v == 0) return 0.0;
    if (std::fabs(v) < 1e9) {
        const double centavos = v * 100;
        if (std::fabs(std::fabs(centavos - std::trunc(centavos)) - 0.5) > 1e-4) {
            const double n = std::round(centavos);
            return n == 0 ? 0.0 : n / 100;
        }
    }
    return gfArredondar(v, 2);
}
double soma(const db::Recordset& rs, const char* coluna) { return rs[QLatin1String(coluna)].toDouble(); }

} // namespace

bool gfTabelaDocumentoValida(const QString& psTabela)
{
    return psTabela == QLatin1String("Transacao") || psTabela == QLatin1String("PreviaTransacao");
}

void aplicarICMSFrete(double& pdICMS, double& pdBaseICMS, double pdFrete, double pdAliquotaFrete)
{
    if (pdAliquotaFrete > 0 && pdFrete > 0) {
        pdICMS += pdFrete * pdAliquotaFrete / 100.0;
        pdBaseICMS += pdFrete;
    }
}

double calcularTotalGeral(const ComponentesTotal& c)
{
    return c.produtos - c.descontos + c.icmsST + c.ipi + c.servicos + c.frete + c.seguro + c.outrasDespesas - c.icmsZFM;
}

double calcularPercentualImpostos(double pdImpostos, double pdProdutos, double pdServicos)
{
    const double base = pdProdutos + pdServicos;
    return base > 0 ? pdImpostos * 100.0 / base : 0.0;
}

double somarDescontoEspecial(const QString& psTabela, long plDocumentoId)
{
    exigirTabela(psTabela);
    return calc::primeiroValor(QStringLiteral("SELECT SUM(ValorDesconto) FROM %1Produto "
                                              "WHERE %1ID = ? AND ValorItemOriginal > ValorUnitario")
                                   .arg(psTabela),
                               {qlonglong(plDocumentoId)})
        .toDouble();
}

double gfSomarDescontoEspecial(long plTransacaoId)
{
    return somarDescontoEspecial(QStringLiteral("Transacao"), plTransacaoId);
}

QString textoTotal(double pdValor) { return gfFormatarValor(pdValor); }
QString textoTotalICMS(double pdValor) { return gfFormatarValor(pdValor, gdPercentualICMS != -1); }

double valorProdutosLinha(double pdValorUnitario, double pdQuantidade, double pdValorOriginal, double pdDesconto)
{
    // Sold below the list price with the special discount printed: the goods go at the list
    // price and the difference is the line's discount.
    const bool lista = gbImprimirDescontoEspecial && pdValorOriginal > pdValorUnitario && pdDesconto > 0;
    return d2((lista ? pdValorOriginal : pdValorUnitario) * pdQuantidade);
}

// Both read a view of the text: they run for every line of a document's sums.
bool icmsRetidoAnteriormente(const QString& psSituacao)
{
    const QStringView codigo = QStringView(psSituacao).trimmed().mid(1);
    return codigo == QLatin1String("60") || codigo == QLatin1String("500");
}

bool icmsSemBase(const QString& psSituacao)
{
    const QStringView codigo = QStringView(psSituacao).trimmed().mid(1);
    return codigo == QLatin1String("40") || codigo == QLatin1String("41") || codigo == QLatin1String("50");
}

namespace {

// The columns the sums read, in the order of the statement; the last ten only on Transacao.
// clang-format off
enum ColunaSoma {
    cUnitario, cQuantidade, cItemOriginal, cSituacao, cTotal, cIPI, cICMS, cImpostos, cBaseICMS, cBaseICMSST,
    cICMSST, cICMSZFM, cICMSDes, cFrete, cSeguro, cDesconto, cOutrasDespesas, cFCPUFDest, cICMSUFDest, cICMSUFRemet,
    cIIBase, cIIDespesas, cIIIOF, cIIValor, cPISBase, cPISValor, cCOFINSBase, cCOFINSValor, cSNBase, cSNValor,
    kColunasSoma
};
constexpr const char* kNomesSoma[kColunasSoma] = {
    "ValorUnitario", "Quantidade", "ValorItemOriginal", "ICMSSituacaoTributaria", "ValorTotal", "ValorIPI",
    "ValorICMS", "ValorImpostos", "ValorBaseCalculoICMS", "ValorBaseCalculoICMSSubst", "ValorICMSSubst",
    "ValorICMSZFM", "ValorICMSDes", "ValorFrete", "ValorSeguro", "ValorDesconto", "ValorOutrasDespesas",
    "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet",
    "IIBase", "IIDespAduaneiras", "IIIOF", "IIValor", "PISBase", "PISValor", "COFINSBase", "COFINSValor",
    "SimplesNacionalBase", "SimplesNacionalValor"};
// clang-format on
constexpr int kColunasSomaPrevia = cIIBase;

QString consultaDasSomas(const QString& tabela, int colunas)
{
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < colunas; ++i) {
        if (i > 0) sql += QStringLiteral(", ");
        sql += QLatin1String(kNomesSoma[i]);
    }
    return sql + QStringLiteral(" FROM %1Produto WHERE %1ID = ?").arg(tabela);
}

} // namespace

SomasProdutos gfSomarProdutos(const QString& psTabela, long plDocumentoId)
{
    exigirTabela(psTabela);
    const bool transacao = psTabela == QLatin1String("Transacao");
    // The statement's text is the same for every document of a table: built once.
    static const QString kSomasTransacao = consultaDasSomas(QStringLiteral("Transacao"), kColunasSoma);
    static const QString kSomasPrevia = consultaDasSomas(QStringLiteral("PreviaTransacao"), kColunasSomaPrevia);

    // Each total is the sum of the line values as the lines (and the NF-e items) carry them,
    // to the cent; the ICMS keeps its decimals under a single company percentage.
    const bool icmsComCasas = gdPercentualICMS != -1;
    SomasProdutos s;
    s.tabela = psTabela;
    s.documentoId = plDocumentoId;
    // The columns come in the statement's order: read by position, straight from the engine's row,
    // without a value built for every cell of a long document.
    calc::percorrer(transacao ? kSomasTransacao : kSomasPrevia, {qlonglong(plDocumentoId)},
                    [&](const db::Conexao::Linha& rs) {
        auto n = [&](ColunaSoma c) { return rs.numero(int(c)); };
        auto v = [&](ColunaSoma c) { return d2(n(c)); };
        const QString situacao = rs.texto(int(cSituacao));
        const bool semBase = icmsSemBase(situacao);
        const bool retido = icmsRetidoAnteriormente(situacao);
        const double desconto = v(cDesconto);
        s.produtos += valorProdutosLinha(n(cUnitario), n(cQuantidade), n(cItemOriginal), desconto);
        s.total += v(cTotal);
        s.ipi += v(cIPI);
        // Neither an untaxed line nor a resale of goods whose ICMS was withheld before
        // carries an ICMS of its own on the NF-e.
        if (!semBase && !retido) {
            s.icms += icmsComCasas ? n(cICMS) : v(cICMS);
            s.baseICMS += v(cBaseICMS);
        }
        s.impostos += v(cImpostos);
        // ICMS-ST withheld before is not charged again: it stays out of the ST totals.
        if (!retido) {
            s.baseICMSST += v(cBaseICMSST);
            s.icmsST += v(cICMSST);
        }
        s.icmsZFM += v(cICMSZFM);
        s.icmsDesoneracao += v(cICMSDes);
        const double frete = n(cFrete), seguro = n(cSeguro), outras = n(cOutrasDespesas);
        s.despesasNasLinhas = s.despesasNasLinhas || frete != 0 || seguro != 0 || outras != 0;
        s.frete += d2(frete);
        s.seguro += d2(seguro);
        s.desconto += desconto;
        s.outrasDespesas += d2(outras);
        s.fcpUFDest += v(cFCPUFDest);
        s.icmsUFDest += v(cICMSUFDest);
        s.icmsUFRemet += v(cICMSUFRemet);
        if (transacao) {
            s.baseII += v(cIIBase);
            s.despesasAduaneiras += v(cIIDespesas);
            s.iof += v(cIIIOF);
            s.ii += v(cIIValor);
            s.basePIS += v(cPISBase);
            s.pis += v(cPISValor);
            s.baseCOFINS += v(cCOFINSBase);
            s.cofins += v(cCOFINSValor);
            s.baseSN += v(cSNBase);
            s.sn += v(cSNValor);
        }
    });
    return s;
}

namespace {

// The sums handed in when they are the document's; otherwise read now.
SomasProdutos somasDe(const QString& tabela, long documentoId, const SomasProdutos* somas)
{
    if (somas && somas->tabela == tabela && somas->documentoId == documentoId)
        return *somas;
    return gfSomarProdutos(tabela, documentoId);
}

} // namespace

int gfAtualizarTotaisProdutos(const QString& psTabela, long plDocumentoId, qint16 piPermissao, TotaisProdutos* pTotais,
                              const SomasProdutos* pSomas)
{
    exigirTabela(psTabela);
    const bool transacao = psTabela == QLatin1String("Transacao");

    const SomasProdutos s = somasDe(psTabela, plDocumentoId, pSomas);

    TotaisProdutos t;
    t.produtos = s.produtos;
    t.somaValorTotal = s.total;
    t.ipi = s.ipi;
    t.icms = s.icms;
    t.impostos = s.impostos;
    t.baseICMS = s.baseICMS;
    t.baseICMSST = s.baseICMSST;
    t.icmsST = s.icmsST;
    t.icmsZFM = s.icmsZFM;
    t.icmsDesoneracao = s.icmsDesoneracao;
    t.frete = s.frete;
    t.seguro = s.seguro;
    t.desconto = s.desconto;
    t.outrasDespesas = s.outrasDespesas;
    t.fcpUFDest = s.fcpUFDest;
    t.icmsUFDest = s.icmsUFDest;
    t.icmsUFRemet = s.icmsUFRemet;
    if (transacao) {
        t.baseII = s.baseII;
        t.despesasAduaneiras = s.despesasAduaneiras;
        t.iof = s.iof;
        t.ii = s.ii;
    }

    aplicarICMSFrete(t.icms, t.baseICMS, t.frete,
                     calc::campoConfiguracao(QStringLiteral("AliquotaFrete")).toDouble());

    // A single company ICMS percentage keeps five decimals of the total, as it is shown with four.
    const int casasICMS = gdPercentualICMS != -1 ? 5 : 2;
    QString update = QStringLiteral(
                         "UPDATE %1 SET ValorTotalProdutos = ?, ValorTotalIPI = ?, ValorTotalICMS = ?, ValorBaseCalculoICMS = ?, "
                         "TotalBaseCalculoICMSSubst = ?, TotalICMSSubst = ?, TotalICMSDesoneracao = ?, ValorTotalImpostos = ?, "
                         "ValorTotalICMSZFM = ?, ValorSeguro = ?, ValorFrete = ?, ValorOutrasDespesas = ?, ValorTotalDesconto = ?, "
                         "vFCPUFDest = ?, vICMSUFDest = ?, vICMSUFRemet = ?, ValorTotal%1 = ?")
                         .arg(psTabela);
    QVariantList p{d2(t.produtos), d2(t.ipi), gfArredondar(t.icms, casasICMS), d2(t.baseICMS), d2(t.baseICMSST),
                   d2(t.icmsST), d2(t.icmsDesoneracao), d2(t.impostos), d2(t.icmsZFM), d2(t.seguro), d2(t.frete),
                   d2(t.outrasDespesas), d2(t.desconto), d2(t.fcpUFDest), d2(t.icmsUFDest), d2(t.icmsUFRemet),
                   d2(t.somaValorTotal)};
    if (transacao) {
        update += QStringLiteral(", TotalBaseIIe = ?, TotalDespesasAduaneiras = ?, TotalIOF = ?, TotalIIe = ?");
        p << d2(t.baseII) << d2(t.despesasAduaneiras) << d2(t.iof) << d2(t.ii);
    }
    update += QStringLiteral(" WHERE %1ID = ?").arg(psTabela);
    p << qlonglong(plDocumentoId);

    const int resultado = gfExecutarSQL(update, piPermissao, true, p);
    if (pTotais)
        *pTotais = t;
    return resultado;
}

int gfAtualizarTotaisServicos(const QString& psTabela, long plDocumentoId, qint16 piPermissao, TotaisServicos* pTotais)
{
    exigirTabela(psTabela);
    try {
        TotaisServicos t;
        {
            db::Recordset rs = calc::consultar(
                QStringLiteral("SELECT SUM(ValorTotal) AS Servicos, SUM(ValorISSRetido) AS Retido, "
                               "SUM(ValorISSPagar) AS Pagar, SUM(ValorPIS) AS PIS, SUM(ValorCofins) AS Cofins, "
                               "SUM(ValorCSSL) AS CSSL, SUM(ValorIRRF) AS IRRF, SUM(ValorINSS) AS INSS, "
                               "SUM(ValorImpostos) AS Impostos FROM %1Servico WHERE %1ID = ?")
                    .arg(psTabela),
                {qlonglong(plDocumentoId)});
            if (!rs.eof()) {
                t.servicos = soma(rs, "Servicos");
                t.issRetido = soma(rs, "Retido");
                t.issDevido = soma(rs, "Pagar");
                t.pisCofinsCssl = soma(rs, "PIS") + soma(rs, "Cofins") + soma(rs, "CSSL");
                t.irrf = soma(rs, "IRRF");
                t.inss = soma(rs, "INSS");
                t.impostos = soma(rs, "Impostos");
            }
        }
        t.pisCofinsCssl = aplicarMinimoPisCofinsCsll(t.pisCofinsCssl);
        t.irrf = aplicarMinimoIRRF(t.irrf);
        t.inss = aplicarMinimoINSS(t.inss);
        t.calculado = true;

        const int resultado = gfExecutarSQL(
            QStringLiteral("UPDATE %1 SET ValorTotalServicos = ?, ValorTotalISSRetido = ?, ValorTotalISSDevido = ?, "
                           "ValorTotalPisRetido = ?, ValorTotalIRRFRetido = ?, ValorTotalINSSRetido = ?, "
                           "ValorTotalImpostos = ? WHERE %1ID = ?")
                .arg(psTabela),
            piPermissao, true,
            {d2(t.servicos), d2(t.issRetido), d2(t.issDevido), d2(t.pisCofinsCssl), d2(t.irrf), d2(t.inss),
             d2(t.impostos), qlonglong(plDocumentoId)});
        if (pTotais)
            *pTotais = t;
        return resultado;
    } catch (const std::exception& e) {
        calc::mostrarRodape(QStringLiteral("Erro na gravação do registro."));
        calc::mostrarErro(QString::fromStdString(e.what()));
        return 100;
    }
}

int gfAtualizarTotalTransacao(const QString& psTabela, long plDocumentoId, qint16 piPermissao, TotalDocumento* pTotal,
                              const SomasProdutos* pSomas)
{
    exigirTabela(psTabela);
    const bool transacao = psTabela == QLatin1String("Transacao");
    const QVariantList id{qlonglong(plDocumentoId)};
    try {
        ComponentesTotal c;
        TotalDocumento t;
        const SomasProdutos s = somasDe(psTabela, plDocumentoId, pSomas);
        c.produtos = s.produtos;
        c.icmsST = s.icmsST;
        c.icmsZFM = s.icmsZFM;
        c.descontos = s.desconto;
        const double impostosProdutos = s.impostos;
        if (transacao) {
            c.ipi = s.ipi;
            c.seguro = s.seguro;
            c.outrasDespesas = s.outrasDespesas;
            c.frete = s.frete;
            t.basePIS = s.basePIS;
            t.pis = s.pis;
            t.baseCOFINS = s.baseCOFINS;
            t.cofins = s.cofins;
            t.baseSN = s.baseSN;
            t.sn = s.sn;
            t.fcpUFDest = s.fcpUFDest;
            t.icmsUFDest = s.icmsUFDest;
            t.icmsUFRemet = s.icmsUFRemet;
        }
        double impostosServicos = 0;
        {
            db::Recordset rs = calc::consultar(
                QStringLiteral("SELECT SUM(ValorTotal) AS Total, SUM(PISBase) AS BasePIS, SUM(PISValor) AS PIS, "
                               "SUM(COFINSBase) AS BaseCOFINS, SUM(COFINSValor) AS COFINS, "
                               "SUM(SimplesNacionalBase) AS BaseSN, SUM(SimplesNacionalValor) AS SN, "
                               "SUM(ValorImpostos) AS Impostos FROM %1Servico WHERE %1ID = ?")
                    .arg(psTabela),
                id);
            if (!rs.eof()) {
                c.servicos = soma(rs, "Total");
                t.basePIS += soma(rs, "BasePIS");
                t.pis += soma(rs, "PIS");
                t.baseCOFINS += soma(rs, "BaseCOFINS");
                t.cofins += soma(rs, "COFINS");
                t.baseSN += soma(rs, "BaseSN");
                t.sn += soma(rs, "SN");
                impostosServicos = soma(rs, "Impostos");
            }
        }
        t.impostos = impostosProdutos + impostosServicos;
        // Products of a draft carry no burden percentage of their own.
        t.percentualImpostos = calcularPercentualImpostos(t.impostos - (transacao ? 0.0 : impostosProdutos),
                                                          transacao ? c.produtos : 0.0, c.servicos);
        t.total = calcularTotalGeral(c);
        t.frete = c.frete;
        t.calculado = true;

        const int resultado = gfExecutarSQL(
            QStringLiteral("UPDATE %1 SET ValorTotal%1 = ?, TotalBasePIS = ?, TotalPIS = ?, TotalBaseCOFINS = ?, "
                           "TotalCOFINS = ?, TotalBaseSN = ?, TotalSN = ?, ValorTotalImpostos = ?, "
                           "PercentualImpostos = ?, vFCPUFDest = ?, vICMSUFDest = ?, vICMSUFRemet = ? WHERE %1ID = ?")
                .arg(psTabela),
            piPermissao, true,
            {d2(t.total), d2(t.basePIS), d2(t.pis), d2(t.baseCOFINS), d2(t.cofins), d2(t.baseSN), d2(t.sn),
             d2(t.impostos), d2(t.percentualImpostos), d2(t.fcpUFDest), d2(t.icmsUFDest), d2(t.icmsUFRemet),
             qlonglong(plDocumentoId)});
        if (pTotal)
            *pTotal = t;
        return resultado;
    } catch (const std::exception& e) {
        calc::mostrarRodape(QStringLiteral("Erro na gravação do registro."));
        calc::mostrarErro(QString::fromStdString(e.what()));
        return 100;
    }
}
