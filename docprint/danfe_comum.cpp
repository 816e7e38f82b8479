#include "docprint/danfe_comum.h"

#include "docprint/formatacao.h"

namespace lumidoc {

namespace {

const QString kAsteriscos = QString(33, QLatin1Char(' ')) + QStringLiteral("******");

QString combustivel(const QString& codigo)
{
    if (codigo == QLatin1String("01")) return QStringLiteral("ALCOOL");
    if (codigo == QLatin1String("02")) return QStringLiteral("GASOLINA");
    if (codigo == QLatin1String("03")) return QStringLiteral("DIESEL");
    if (codigo == QLatin1String("06")) return QStringLiteral("ALCOOL/GASOLINA");
    if (codigo == QLatin1String("07")) return QStringLiteral("Gasolina/Álcool/GNV");
    if (codigo == QLatin1String("08")) return QStringLiteral("Gasolina/Elétrico");
    return codigo;
}

// Medicine batches, weapons and the vehicle, alike in both layouts.
QStringList linhasDoProduto(const ItemDanfe& item)
{
    QStringList r;
    for (const Registro& m : item.medicamentos) {
        r << QStringLiteral("Lote: ") + t(m, "nLote") << QStringLiteral("Qtd.: ") + t(m, "qLote")
          << QStringLiteral("Fab: ") + FormatXmlDateTime(t(m, "dFab")) + QStringLiteral("  -  Validade: ")
                 + FormatXmlDateTime(t(m, "dVal"))
          << QStringLiteral("Preço máximo consumidor: ") + t(m, "vPMC").replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (!item.medicamentos.isEmpty())
        r << kAsteriscos;
    for (const Registro& a : item.armas) {
        r << QStringLiteral("Descrição: ") + t(a, "descr")
          << (t(a, "tpArma") == QLatin1String("0") ? QStringLiteral("Uso Permitido") : QStringLiteral("Uso Restrito"))
          << QStringLiteral("Serie: ") + t(a, "nSerie") << QStringLiteral("Cano: ") + t(a, "nCano");
    }
    if (!item.armas.isEmpty())
        r << kAsteriscos;
    const Registro& p = item.campos;
    if (!t(p, "chassi").isEmpty()) {
        r << QStringLiteral("CHASSI............: ") + t(p, "chassi")
          << QStringLiteral("NUMERO DO MOTOR...: ") + t(p, "nMotor")
          << QStringLiteral("ANO FAB./MOD......: ") + t(p, "anoFab") + QLatin1Char('/') + t(p, "anoMod")
          << QStringLiteral("COR...............: ") + t(p, "xCor")
          << QStringLiteral("COMBUSTIVEL.......: ") + combustivel(t(p, "tpComb"));
    }
    return r;
}

// A long run without a blank gets one after its n-th character, so the memo
// can break it; text with blanks already breaks at them and stays as written.
QString abrirTrecho(const QString& linha, int n)
{
    if (linha.size() <= n || linha.left(n + 1).contains(QLatin1Char(' ')))
        return linha;
    return linha.left(n) + QLatin1Char(' ') + linha.mid(n);
}

} // namespace

Faixas faixasDoDanfe(const Registro& c, const OpcoesDanfe& o, CaixaProtocolo& protocolo)
{
    const bool homologacao = t(c, "tpAmb") == QLatin1String("2");
    const QString tpEmis = t(c, "tpEmis");
    Faixas f;
    if (tpEmis == QLatin1String("4")) {
        f.info1 = QStringLiteral("DANFE impresso em contingência - DPEC");
        f.info2 = QStringLiteral("regularmente recebida pela Receita Federal do Brasil");
        protocolo.titulo = QStringLiteral("NÚMERO DE REGISTRO DPEC");
        protocolo.linha1 = o.registroDpec;
    } else if (tpEmis == QLatin1String("1")) {
        if (homologacao) {
            f.info1 = QStringLiteral("SEM VALOR FISCAL");
            f.semValorFiscal = true;
        }
    } else {
        f.info1 = homologacao ? QStringLiteral("SEM VALOR FISCAL -  DANFE EM CONTINGENCIA") : QStringLiteral("DANFE EM CONTINGENCIA");
        f.info2 = QStringLiteral("Impresso em decorrência de problemas.");
    }
    return f;
}

VendedorPedido vendedorPedido(const NotaDanfe& nota)
{
    VendedorPedido r;
    for (const Registro& o : nota.observacoes) {
        const QString campo = t(o, "xCampo").toLower();
        if (campo == QLatin1String("vendedor"))
            r.vendedor = t(o, "xTexto").left(255);
        else if (campo == QLatin1String("pedido"))
            r.pedido = t(o, "xTexto").left(255);
    }
    return r;
}

QStringList linhasDescricaoRetrato(const ItemDanfe& item)
{
    const Registro& p = item.campos;
    QStringList r{t(p, "xProd") + t(p, "infAdProd")};
    if (!t(p, "nFCI").isEmpty())
        r << QStringLiteral("nFCI: ") + t(p, "nFCI");
    r << linhasDoProduto(item);
    for (QString& l : r)
        l.replace(QLatin1Char(';'), QLatin1Char('\n'));
    return r;
}

QString codigoRetrato(const QString& cProd)
{
    QStringList partes;
    for (qsizetype i = 0; i < cProd.size(); i += 11)
        partes << cProd.mid(i, 11);
    return partes.join(QLatin1Char('\n'));
}

QStringList linhasDescricaoPaisagem(const ItemDanfe& item)
{
    const Registro& p = item.campos;
    QStringList r{t(p, "xProd")};
    if (!t(p, "infAdProd").isEmpty())
        r << t(p, "infAdProd");
    r << linhasDoProduto(item);
    for (QString& l : r)
        l = abrirTrecho(l.replace(QLatin1Char(';'), QStringLiteral(";\n")), 29);
    return r;
}

QString codigoPaisagem(const QString& cProd) { return abrirTrecho(cProd, 10); }

report::Dados dadosDosItens(const NotaDanfe& nota, bool paisagem, const QString& desconto)
{
    static const QStringList campos{
        QStringLiteral("NCM"), QStringLiteral("calcCST"), QStringLiteral("CFOP"), QStringLiteral("uCom"),
        QStringLiteral("calcqCom"), QStringLiteral("calcvUnCom"), QStringLiteral("calcvProd"),
        QStringLiteral("calcBCalc"), QStringLiteral("calcvICMS"), QStringLiteral("calcvIPI"),
        QStringLiteral("calcpICMS"), QStringLiteral("calcpIPI"), QStringLiteral("calcBsCalcIcmsST"),
        QStringLiteral("calcVIcmsST"), QStringLiteral("calcPis"), QStringLiteral("calcCofins"),
        QStringLiteral("calcVODC"), QStringLiteral("calcVTotTrib")};
    report::Dados d(QStringList{QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("desconto"),
                                QStringLiteral("calcVProdComDesconto")}
                    + campos);
    for (const ItemDanfe& item : nota.itens) {
        const Registro& r = item.campos;
        QVariantList linha;
        if (paisagem)
            linha << codigoPaisagem(t(r, "cProd")) << linhasDescricaoPaisagem(item).join(QLatin1Char('\n'));
        else
            linha << codigoRetrato(t(r, "cProd")) << linhasDescricaoRetrato(item).join(QLatin1Char('\n'));
        linha << (desconto.isEmpty() ? QString() : r.texto(desconto))
              << double(r.moeda(QStringLiteral("calcVProdComDesconto"))) / kUmaMoeda;
        for (const QString& c : campos)
            linha << r.texto(c);
        d.acrescentar(linha);
    }
    return d;
}

} // namespace lumidoc
