// The items: prod with its declarations and export details, the taxes, infAdProd.
#include "nfe/gravacao_xml.h"
#include "nfe/texto_xml.h"

namespace nfe {

namespace {

// The GTIN's check digit (modulus 10, weights 3 and 1 from the right): the authority
// refuses an item whose cEAN fails it, and a shop's own code often does.
bool digitoGtinConfere(const QString& gtin)
{
    int soma = 0, peso = 3;
    for (qsizetype i = gtin.size() - 2; i >= 0; --i, peso = 4 - peso) {
        if (!gtin[i].isDigit()) return false;
        soma += gtin[i].digitValue() * peso;
    }
    return gtin.back().isDigit() && (10 - soma % 10) % 10 == gtin.back().digitValue();
}

// A bar code is written only with one of the lengths a GTIN has (the length is that
// of the stored text, blanks included) and a check digit that holds.
QString codigoBarras(const QString& codigo)
{
    const qsizetype n = codigo.size();
    if (n != 8 && n != 12 && n != 13 && n != 14) return {};
    const QString gtin = codigo.trimmed();
    return !gtin.isEmpty() && digitoGtinConfere(gtin) ? codigo : QString();
}

void declaracoes(EscritorXml& x, const ItemNFe& item)
{
    for (const DeclaracaoImportacao& di : item.DI) {
        x.abrir(14, "DI");
        x.elemento(18, "nDI", di.nDI);
        x.elemento(18, "dDI", di.dDI);
        x.elemento(18, "xLocDesemb", di.xLocDesemb);
        x.elemento(18, "UFDesemb", di.UFDesemb);
        x.elemento(18, "dDesemb", di.dDesemb);
        x.elemento(18, "tpViaTransp", di.tpViaTransp);
        if (!di.vAFRMM.isEmpty() && di.vAFRMM > QLatin1String("0.00")) x.elemento(18, "vAFRMM", di.vAFRMM);
        x.elemento(18, "tpIntermedio", di.tpIntermedio);
        x.elemento(18, "cExportador", di.cExportador);
        for (const Adicao& a : di.adicoes) {
            x.abrir(18, "adi");
            x.elemento(22, "nAdicao", a.nAdicao);
            x.elemento(22, "nSeqAdic", a.nSeqAdic);
            x.elemento(22, "cFabricante", a.cFabricante);
            x.elementoSeValor(22, "vDescDI", a.vDescDI);
            x.fechar(18, "adi");
        }
        x.fechar(14, "DI");
    }
}

// Indirect export is written whole (the gatherer refuses part of it).
void exportacao(EscritorXml& x, const ItemNFe& item)
{
    if (item.nDraw.isEmpty() && item.nRE.isEmpty() && item.chNFe.isEmpty() && item.qExport.isEmpty()) return;
    x.abrir(14, "detExport");
    x.elementoSe(18, "nDraw", item.nDraw);
    if (!item.nRE.isEmpty()) {
        x.abrir(18, "exportInd");
        x.elemento(22, "nRE", item.nRE);
        x.elemento(22, "chNFe", item.chNFe);
        x.elemento(22, "qExport", item.qExport);
        x.fechar(18, "exportInd");
    }
    x.fechar(14, "detExport");
}

void produto(EscritorXml& x, const ItemNFe& i)
{
    x.abrir(10, "prod");
    x.elemento(14, "cProd", i.cProd);
    x.elemento(14, "cEAN", codigoBarras(i.cEAN));
    x.elemento(14, "xProd", gfCortarTextoXML(i.xProd, 120));
    x.elemento(14, "NCM", i.NCM.left(60));
    for (const QString& nve : i.NVE) x.elemento(14, "NVE", nve);
    x.elementoSe(14, "CEST", i.CEST);
    x.elementoSe(14, "EXTIPI", i.EXTIPI);
    x.elemento(14, "CFOP", i.CFOP);
    x.elemento(14, "uCom", i.uCom);
    x.elemento(14, "qCom", i.qCom);
    x.elemento(14, "vUnCom", i.vUnCom);
    x.elemento(14, "vProd", i.vProd);
    x.elemento(14, "cEANTrib", codigoBarras(i.cEANTrib));
    x.elemento(14, "uTrib", i.uTrib);
    x.elemento(14, "qTrib", i.qTrib);
    x.elemento(14, "vUnTrib", i.vUnTrib);
    x.elementoSeValor(14, "vFrete", i.vFrete);
    x.elementoSeValor(14, "vSeg", i.vSeg);
    x.elementoSeValor(14, "vDesc", i.vDesc);
    x.elementoSeValor(14, "vOutro", i.vOutro);
    x.elemento(14, "indTot", i.indTot);
    declaracoes(x, i);
    exportacao(x, i);
    x.elementoSe(14, "xPed", i.xPed);
    x.elementoSe(14, "nItemPed", i.nItemPed);
    x.elementoSe(14, "nFCI", i.nFCI);
    x.fechar(10, "prod");
}

} // namespace

void msGerarDet(EscritorXml& x, const QList<ItemNFe>& detProd)
{
    int numero = 0;
    for (const ItemNFe& item : detProd) {
        x.linha(6, QStringLiteral("<det nItem=\"%1\">").arg(++numero));
        produto(x, item);
        msGerarImposto(x, item);
        x.elementoSe(10, "infAdProd", item.infAdProd);
        x.fechar(6, "det");
    }
}

} // namespace nfe
