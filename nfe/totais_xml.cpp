// Totals, transport, billing, additional information with the export group, and
// the document as a whole.
#include "nfe/gravacao_xml.h"
#include "nfe/texto_xml.h"

namespace nfe {

void msGerarTotal(EscritorXml& x, const RegistroTotal& t)
{
    x.abrir(6, "total");
    x.abrir(10, "ICMSTot");
    const std::pair<const char*, const QString*> valores[] = {
        {"vBC", &t.vBC}, {"vICMS", &t.vICMS}, {"vICMSDeson", &t.vICMSDeson}, {"vFCPUFDest", &t.vFCPUFDest}, {"vICMSUFDest", &t.vICMSUFDest}, {"vICMSUFRemet", &t.vICMSUFRemet}, {"vBCST", &t.vBCST}, {"vST", &t.vST}, {"vProd", &t.vProd}, {"vFrete", &t.vFrete}, {"vSeg", &t.vSeg}, {"vDesc", &t.vDesc}, {"vII", &t.vII}, {"vIPI", &t.vIPI}, {"vPIS", &t.vPIS}, {"vCOFINS", &t.vCOFINS}, {"vOutro", &t.vOutro}, {"vNF", &t.vNF}};
    for (const auto& [tag, valor] : valores) x.elemento(14, tag, *valor);
    x.elementoSe(14, "vTotTrib", t.vTotTrib);
    x.fechar(10, "ICMSTot");
    x.fechar(6, "total");
}

void msGerarTransp(EscritorXml& x, const RegistroTransp& t)
{
    x.abrir(6, "transp");
    x.elemento(10, "modFrete", t.modFrete.isEmpty() ? QStringLiteral("0") : t.modFrete);
    if (!t.documento.isEmpty()) {
        x.abrir(10, "transporta");
        x.elemento(14, t.documento.size() < 12 ? "CPF" : "CNPJ", t.documento);
        x.elemento(14, "xNome", gfCortarTextoXML(t.xNome, 60));
        x.elementoSe(14, "IE", t.IE);
        x.elementoSe(14, "xEnder", t.xEnder);
        x.elementoSe(14, "xMun", t.xMun);
        x.elementoSe(14, "UF", t.UF);
        x.fechar(10, "transporta");
    }
    if (!t.placa.isEmpty()) {
        x.abrir(10, "veicTransp");
        x.elemento(14, "placa", t.placa);
        x.elemento(14, "UF", t.ufVeiculo);
        x.elementoSe(14, "RNTC", t.RNTC);
        x.fechar(10, "veicTransp");
    }
    if (!t.qVol.isEmpty() || !t.esp.isEmpty() || !t.marca.isEmpty() || !t.nVol.isEmpty() || !t.pesoL.isEmpty()
        || !t.pesoB.isEmpty()) {
        x.abrir(10, "vol");
        x.elementoSe(14, "qVol", t.qVol);
        x.elementoSe(14, "esp", gfCortarTextoXML(t.esp, 60));
        x.elementoSe(14, "marca", gfCortarTextoXML(t.marca, 60));
        x.elementoSe(14, "nVol", t.nVol);
        x.elementoSe(14, "pesoL", t.pesoL);
        x.elementoSe(14, "pesoB", t.pesoB);
        x.fechar(10, "vol");
    }
    x.fechar(6, "transp");
}

void msGerarCobr(EscritorXml& x, const RegistroCobr& c)
{
    if (c.nFat == QLatin1String("Sem Valor")) return;
    x.abrir(6, "cobr");
    x.abrir(10, "fat");
    x.elemento(14, "nFat", c.nFat);
    x.elemento(14, "vOrig", c.vOrig);
    x.elemento(14, "vLiq", c.vLiq);
    x.fechar(10, "fat");
    for (const Parcela& p : c.dup) {
        x.abrir(10, "dup");
        x.elemento(14, "nDup", p.nDup);
        x.elemento(14, "dVenc", p.dVenc);
        x.elemento(14, "vDup", p.vDup);
        x.fechar(10, "dup");
    }
    x.fechar(6, "cobr");
}

void msGerarInfAdic(EscritorXml& x, const RegistroInfAdic& i)
{
    x.abrir(6, "infAdic");
    x.elementoSe(10, "infAdFisco", gfCortarTextoXML(i.infAdFisco, 2000).trimmed());
    x.elementoSe(10, "infCpl", gfCortarTextoXML(i.infCpl, 5000).trimmed());
    x.fechar(6, "infAdic");
    if (!i.UFEmbarq.isEmpty()) {
        x.abrir(10, "exporta");
        x.elemento(13, "UFSaidaPais", i.UFEmbarq);
        x.elemento(13, "xLocExporta", i.xLocEmbarq);
        x.fechar(10, "exporta");
    }
}

QByteArray GeraNFe(const DocumentoNFe& d, const QString& psVersao, const QString& psNomeChave)
{
    EscritorXml x;
    x.linha(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.linha(0, QStringLiteral("<NFe xmlns =\"http://www.portalfiscal.inf.br/nfe\">"));
    x.linha(0, QStringLiteral("<infNFe versao=\"%1\" Id=\"%2\">").arg(psVersao, psNomeChave));
    msGerarIde(x, d.ide);
    msGerarEmit(x, d.emitente);
    msGerarDest(x, d.dest);
    msGerarAutXML(x, d.autXML);
    msGerarDet(x, d.detProd);
    msGerarTotal(x, d.total);
    msGerarTransp(x, d.transp);
    msGerarCobr(x, d.cobr);
    msGerarInfAdic(x, d.infAdic);
    x.linha(2, QStringLiteral("</infNFe>"));
    x.linha(0, QStringLiteral("</NFe>"));
    return x.bytes();
}

} // namespace nfe
