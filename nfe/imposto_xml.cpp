// The taxes of one item: the ICMS group its situation code selects, IPI, import
// tax, PIS, COFINS and their ST groups, the destination-state share and the
// returned IPI.
#include "nfe/gravacao_xml.h"

#include <QStringList>

namespace nfe {

namespace {

constexpr int G = 18; // the group inside ICMS, IPI, PIS, COFINS
constexpr int E = 22; // its elements

bool positivo(const QString& v) { return !v.isEmpty() && v.toDouble() > 0; }
bool naoZero(const QString& v) { return !v.isEmpty() && v != QLatin1String("0.00"); }

void desoneracao(EscritorXml& x, const ItemNFe& i)
{
    if (!naoZero(i.motDesICMS)) return;
    x.elemento(E, "vICMSDeson", i.vICMSDeson);
    x.elemento(E, "motDesICMS", i.motDesICMS);
}

void origemECst(EscritorXml& x, const ItemNFe& i)
{
    x.elemento(E, "orig", i.orig);
    x.elemento(E, "CST", i.CST);
}

void proprio(EscritorXml& x, const ItemNFe& i, bool comReducao)
{
    x.elemento(E, "modBC", i.modBC);
    if (comReducao) x.elemento(E, "pRedBC", i.pRedBC);
    x.elemento(E, "vBC", i.icmsVBC);
    x.elemento(E, "pICMS", i.pICMS);
    x.elemento(E, "vICMS", i.vICMS);
}

void substituicao(EscritorXml& x, const ItemNFe& i)
{
    x.elemento(E, "modBCST", i.modBCST);
    x.elementoSeValor(E, "pMVAST", i.pMVAST);
    x.elementoSeValor(E, "pRedBCST", i.pRedBCST);
    x.elemento(E, "vBCST", i.vBCST);
    x.elemento(E, "pICMSST", i.pICMSST);
    x.elemento(E, "vICMSST", i.vICMSST);
}

void retido(EscritorXml& x, const ItemNFe& i)
{
    x.elemento(E, "vBCSTRet", i.vBCST);
    x.elemento(E, "vICMSSTRet", i.vICMSST);
}

void csosnFixo(EscritorXml& x, const ItemNFe& i, const char* csosn)
{
    x.elemento(E, "orig", i.orig);
    x.elemento(E, "CSOSN", QLatin1String(csosn));
}

void sn900(EscritorXml& x, const ItemNFe& i)
{
    csosnFixo(x, i, "900");
    x.elementoSe(E, "modBC", i.modBC);
    x.elementoSe(E, "vBC", i.icmsVBC);
    // The layout admits no zero in the reductions and the margin (their type has no 0.00).
    x.elementoSeValor(E, "pRedBC", i.pRedBC);
    x.elementoSe(E, "pICMS", i.pICMS);
    x.elementoSe(E, "vICMS", i.vICMS);
    // Text comparisons: a two-decimal value sorts after "0.00" exactly when it is
    // positive, and after "0.0" whenever it is not negative.
    if (!i.vBCST.isEmpty() && i.vBCST > QLatin1String("0.00")) {
        x.elementoSe(E, "modBCST", i.modBCST);
        x.elementoSeValor(E, "pMVAST", i.pMVAST);
        x.elementoSeValor(E, "pRedBCST", i.pRedBCST);
        x.elementoSe(E, "vBCST", i.vBCST);
        x.elementoSe(E, "pICMSST", i.pICMSST);
        x.elementoSe(E, "vICMSST", i.vICMSST);
    }
    if (!i.pCredSN.isEmpty() && i.pCredSN > QLatin1String("0.0")) {
        x.elemento(E, "pCredSN", i.pCredSN);
        x.elementoSe(E, "vCredICMSSN", i.vCredICMSSN);
    }
}

// The ICMS variant of the situation code, or none.
void icms(EscritorXml& x, const ItemNFe& i)
{
    const QString& c = i.CST;
    auto grupo = [&](const char* nome, auto corpo) {
        x.abrir(G, nome);
        corpo();
        x.fechar(G, nome);
    };
    x.abrir(14, "ICMS");
    if (c == QLatin1String("00")) {
        grupo("ICMS00", [&] { origemECst(x, i); proprio(x, i, false); });
    } else if (c == QLatin1String("10")) {
        grupo("ICMS10", [&] { origemECst(x, i); proprio(x, i, false); substituicao(x, i); });
    } else if (c == QLatin1String("20")) {
        grupo("ICMS20", [&] { origemECst(x, i); proprio(x, i, true); desoneracao(x, i); });
    } else if (c == QLatin1String("30")) {
        grupo("ICMS30", [&] { origemECst(x, i); substituicao(x, i); desoneracao(x, i); });
    } else if (c == QLatin1String("40") || c == QLatin1String("41") || c == QLatin1String("50")) {
        grupo("ICMS40", [&] { origemECst(x, i); desoneracao(x, i); });
    } else if (c == QLatin1String("51")) {
        grupo("ICMS51", [&] {
            origemECst(x, i);
            x.elemento(E, "modBC", i.modBC);
            x.elementoSeValor(E, "pRedBC", i.pRedBC);
            x.elemento(E, "vBC", i.icmsVBC);
            x.elemento(E, "pICMS", i.pICMS);
            x.elemento(E, "vICMSOp", i.vICMSOp);
            x.elemento(E, "pDif", i.pDif);
            x.elemento(E, "vICMSDif", i.vICMSDif);
            x.elementoSeValor(E, "vICMS", i.vICMS);
        });
    } else if (c == QLatin1String("60")) {
        grupo("ICMS60", [&] { origemECst(x, i); retido(x, i); });
    } else if (c == QLatin1String("70")) {
        grupo("ICMS70", [&] { origemECst(x, i); proprio(x, i, true); substituicao(x, i); desoneracao(x, i); });
    } else if (c == QLatin1String("90")) {
        grupo("ICMS90", [&] {
            origemECst(x, i);
            proprio(x, i, false);
            if (naoZero(i.pMVAST)) {
                x.elemento(E, "modBCST", i.modBCST);
                x.elemento(E, "pMVAST", i.pMVAST);
                x.elementoSeValor(E, "pRedBCST", i.pRedBCST);
                x.elemento(E, "vBCST", i.vBCST);
                x.elemento(E, "pICMSST", i.pICMSST);
                x.elemento(E, "vICMSST", i.vICMSST);
            }
            desoneracao(x, i);
        });
    } else if (c == QLatin1String("101")) {
        grupo("ICMSSN101", [&] {
            csosnFixo(x, i, "101");
            x.elemento(E, "pCredSN", i.pCredSN);
            x.elemento(E, "vCredICMSSN", i.vCredICMSSN);
        });
    } else if (c == QLatin1String("102") || c == QLatin1String("103") || c == QLatin1String("300") || c == QLatin1String("400")) {
        grupo("ICMSSN102", [&] { x.elemento(E, "orig", i.orig); x.elemento(E, "CSOSN", c); });
    } else if (c == QLatin1String("201")) {
        grupo("ICMSSN201", [&] {
            csosnFixo(x, i, "201");
            substituicao(x, i);
            x.elemento(E, "pCredSN", i.pCredSN);
            x.elemento(E, "vCredICMSSN", i.vCredICMSSN);
        });
    } else if (c == QLatin1String("202") || c == QLatin1String("203")) {
        grupo("ICMSSN202", [&] { x.elemento(E, "orig", i.orig); x.elemento(E, "CSOSN", c); substituicao(x, i); });
    } else if (c == QLatin1String("500")) {
        grupo("ICMSSN500", [&] { csosnFixo(x, i, "500"); retido(x, i); });
    } else if (c == QLatin1String("900")) {
        grupo("ICMSSN900", [&] { sn900(x, i); });
    }
    x.fechar(14, "ICMS");
}

void ipi(EscritorXml& x, const ItemNFe& i)
{
    if (i.ipiCST.isEmpty()) return;
    x.abrir(14, "IPI");
    x.elemento(G, "clEnq", i.clEnq);
    x.elemento(G, "CNPJProd", i.CNPJProd);
    x.elemento(G, "cSelo", i.cSelo);
    x.elemento(G, "qSelo", i.qSelo);
    x.elemento(G, "cEnq", i.cEnq);
    static const QStringList tributados = {QStringLiteral("00"), QStringLiteral("49"), QStringLiteral("50"), QStringLiteral("99")};
    if (tributados.contains(i.ipiCST)) {
        x.abrir(G, "IPITrib");
        x.elemento(E, "CST", i.ipiCST);
        if (!i.ipiVBC.isEmpty()) {
            x.elemento(E, "vBC", i.ipiVBC);
            x.elemento(E, "pIPI", i.pIPI);
        }
        x.elemento(E, "vIPI", i.vIPI);
        x.fechar(G, "IPITrib");
    } else {
        x.abrir(G, "IPINT");
        x.elemento(E, "CST", i.ipiCST);
        x.fechar(G, "IPINT");
    }
    x.fechar(14, "IPI");
}

void importacao(EscritorXml& x, const ItemNFe& i)
{
    if (i.vII.isEmpty() || i.vII == QLatin1String("0")) return;
    x.abrir(14, "II");
    x.elemento(G, "vBC", i.iiVBC);
    x.elemento(G, "vDespAdu", i.vDespAdu);
    x.elemento(G, "vII", i.vII);
    x.elemento(G, "vIOF", i.vIOF);
    x.fechar(14, "II");
}

bool naoTributado(const QString& cst)
{
    static const QStringList codigos = {QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                        QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09")};
    return codigos.contains(cst);
}

struct Contribuicao {
    const char* nome;        // PIS or COFINS
    const char* aliquota;    // pPIS or pCOFINS
    const char* valor;       // vPIS or vCOFINS
    const char* semAliquota; // the variant an empty rate takes
    QString cst, vBC, p, v, vAliqProd;
};

void contribuicao(EscritorXml& x, const Contribuicao& c, const ItemNFe& i)
{
    const QString nome = QLatin1String(c.nome);
    auto variante = [&](const QString& sufixo, auto corpo) {
        const QByteArray tag = (nome + sufixo).toLatin1();
        x.abrir(G, tag.constData());
        x.elemento(E, "CST", c.cst);
        corpo();
        x.fechar(G, tag.constData());
    };
    x.abrir(14, c.nome);
    if (c.p.isEmpty()) {
        variante(QLatin1String(c.semAliquota), [] {});
    } else if (c.cst == QLatin1String("01") || c.cst == QLatin1String("02")) {
        variante(QStringLiteral("Aliq"), [&] {
            x.elemento(E, "vBC", c.vBC);
            x.elemento(E, c.aliquota, c.p);
            x.elemento(E, c.valor, c.v);
        });
    } else if (c.cst == QLatin1String("03")) {
        variante(QStringLiteral("Qtde"), [&] {
            x.elemento(E, "qBCProd", i.qCom);
            x.elemento(E, "vAliqProd", c.vAliqProd);
            x.elemento(E, c.valor, c.v);
        });
    } else if (naoTributado(c.cst)) {
        variante(QStringLiteral("NT"), [] {});
    } else {
        variante(QStringLiteral("Outr"), [&] {
            x.elemento(E, "vBC", c.vBC);
            x.elemento(E, c.aliquota, c.p);
            x.elemento(E, c.valor, c.v);
        });
    }
    x.fechar(14, c.nome);
}

void st(EscritorXml& x, const char* grupo, const char* aliquota, const char* valor, const QString& vBC,
        const QString& p, const QString& v)
{
    if (!positivo(v)) return;
    x.abrir(14, grupo);
    x.elemento(G, "vBC", vBC);
    x.elemento(G, aliquota, p);
    x.elemento(G, valor, v);
    x.fechar(14, grupo);
}

void partilha(EscritorXml& x, const ItemNFe& i)
{
    if (!positivo(i.pICMSInterPart)) return;
    x.abrir(14, "ICMSUFDest");
    x.elemento(G, "vBCUFDest", i.vBCUFDest);
    x.elemento(G, "pFCPUFDest", i.pFCPUFDest);
    x.elemento(G, "pICMSUFDest", i.pICMSUFDest);
    x.elemento(G, "pICMSInter", i.pICMSInter);
    x.elemento(G, "pICMSInterPart", i.pICMSInterPart);
    x.elemento(G, "vFCPUFDest", i.vFCPUFDest);
    x.elemento(G, "vICMSUFDest", i.vICMSUFDest);
    x.elemento(G, "vICMSUFRemet", i.vICMSUFRemet);
    x.fechar(14, "ICMSUFDest");
}

} // namespace

void msGerarImposto(EscritorXml& x, const ItemNFe& i)
{
    x.abrir(10, "imposto");
    x.elementoSe(14, "vTotTrib", i.vTotTrib);
    icms(x, i);
    ipi(x, i);
    importacao(x, i);
    contribuicao(x, {"PIS", "pPIS", "vPIS", "Outr", i.pisCST, i.pisVBC, i.pPIS, i.vPIS, i.pisVAliqProd}, i);
    st(x, "PISST", "pPIS", "vPIS", i.pisstVBC, i.pisstPPIS, i.pisstVPIS);
    contribuicao(x, {"COFINS", "pCOFINS", "vCOFINS", "NT", i.cofinsCST, i.cofinsVBC, i.pCOFINS, i.vCOFINS, i.cofinsVAliqProd}, i);
    st(x, "COFINSST", "pCOFINS", "vCOFINS", i.cofinsstVBC, i.cofinsstPCOFINS, i.cofinsstVCOFINS);
    partilha(x, i);
    x.fechar(10, "imposto");
    if (!i.pDevol.isEmpty()) {
        x.abrir(10, "impostoDevol");
        x.elemento(14, "pDevol", i.pDevol);
        x.abrir(14, "IPI");
        x.elemento(G, "vIPIDevol", i.vIPIDevol);
        x.fechar(14, "IPI");
        x.fechar(10, "impostoDevol");
    }
}

} // namespace nfe
