// The identification, issuer and recipient groups, with the blanks they are laid out with.
#include "nfe/gravacao_xml.h"

namespace nfe {

// Writes the ide, emit, dest and autXML groups of an NF-e from records that are already filled; it
// reads no database and refuses nothing. The order of the calls is the order of the elements in
// the file, which the NF-e schema fixes, so moving a line changes the document's validity. Each
// abrir needs its fechar with the same blanks and tag. The references are written by msGerarNFRef
// before ide closes, so that they land inside it, while the other groups are written by separate
// calls.
void msGerarIde(EscritorXml& x, const RegistroIde& i)
{
    x.abrir(6, "ide");
    x.elemento(7, "cUF", i.cUF);
    x.elemento(10, "cNF", i.cNF);
    x.elemento(10, "natOp", i.natOp);
    x.elemento(10, "indPag", i.indPag);
    x.elemento(10, "mod", i.mod);
    x.elemento(10, "serie", i.serie);
    x.elemento(10, "nNF", i.nNF);
    x.elemento(10, "dhEmi", i.dhEmi);
    x.elementoSe(10, "dhSaiEnt", i.dhSaiEnt);
    x.elemento(10, "tpNF", i.tpNF);
    x.elemento(10, "idDest", i.idDest);
    x.elemento(10, "cMunFG", i.cMunFG);
    x.elemento(10, "tpImp", i.tpImp);
    x.elemento(10, "tpEmis", i.tpEmis);
    x.elemento(10, "cDV", i.cDV);
    x.elemento(10, "tpAmb", i.tpAmb);
    x.elemento(10, "finNFe", i.finNFe);
    x.elemento(10, "indFinal", i.indFinal);
    x.elemento(10, "indPres", i.indPres);
    x.elemento(10, "procEmi", i.procEmi);
    x.elemento(10, "verProc", i.verProc);
    x.elementoSe(10, "dhCont", i.dhCont);
    x.elementoSe(10, "xJust", i.xJust);
    msGerarNFRef(x, i);
    x.fechar(6, "ide");
}

void msGerarNFRef(EscritorXml& x, const RegistroIde& i)
{
    // One NFref group for each key, in list order; an empty list writes nothing.
    for (const QString& chave : i.refNFe) {
        x.abrir(10, "NFref");
        x.elemento(12, "refNFe", chave);
        x.fechar(10, "NFref");
    }
}

void msGerarEmit(EscritorXml& x, const RegistroEmit& e)
{
    x.abrir(6, "emit");
    // A natural person issues under its CPF.
    x.elemento(10, e.documento.size() == 11 ? "CPF" : "CNPJ", e.documento);
    x.elemento(10, "xNome", e.xNome);
    x.elementoSe(10, "xFant", e.xFant);
    x.abrir(14, "enderEmit");
    x.elemento(18, "xLgr", e.xLgr);
    // A blank house number goes out as "0", so nro is not left empty.
    x.elemento(18, "nro", e.nro.isEmpty() ? QStringLiteral("0") : e.nro);
    x.elementoSe(18, "xCpl", e.xCpl);
    x.elemento(18, "xBairro", e.xBairro);
    x.elemento(18, "cMun", e.cMun);
    x.elemento(18, "xMun", e.xMun);
    x.elemento(18, "UF", e.UF);
    x.elementoSe(18, "CEP", e.CEP);
    x.elemento(18, "cPais", e.cPais);
    x.elemento(18, "xPais", e.xPais);
    x.elementoSe(18, "fone", e.fone);
    x.fechar(14, "enderEmit");
    x.elemento(10, "IE", e.IE);
    x.elemento(10, "CRT", e.CRT);
    x.fechar(6, "emit");
}

void msGerarDest(EscritorXml& x, const RegistroDest& d)
{
    x.abrir(6, "dest");
    // A foreign recipient is identified by idEstrangeiro alone, even if a document was read too.
    // Otherwise the length picks the tag: 14 characters give CNPJ, 11 give CPF, and an empty
    // document goes under CNPJ.
    if (d.estrangeiro)
        x.elemento(10, "idEstrangeiro", d.idEstrangeiro);
    else
        x.elemento(10, d.documento.isEmpty() || d.documento.size() >= 12 ? "CNPJ" : "CPF", d.documento);
    x.elemento(10, "xNome", d.xNome);
    x.abrir(14, "enderDest");
    x.elemento(18, "xLgr", d.xLgr);
    x.elemento(18, "nro", d.nro.isEmpty() ? QStringLiteral("0") : d.nro);
    x.elementoSe(18, "xCpl", d.xCpl);
    x.elemento(18, "xBairro", d.xBairro);
    x.elemento(18, "cMun", d.cMun);
    x.elemento(18, "xMun", d.xMun);
    x.elemento(18, "UF", d.UF);
    x.elementoSe(18, "CEP", d.CEP);
    x.elemento(18, "cPais", d.cPais);
    x.elemento(18, "xPais", d.xPais);
    x.elementoSe(18, "fone", d.fone);
    x.fechar(14, "enderDest");
    x.elemento(10, "indIEDest", d.indIEDest);
    // Indicator 1 writes the IE without looking at it and 2 leaves it out. With another value,
    // such as 9, "123456" is written, while an empty IE or the markers "PF", "ISENTO" and "ISENTA"
    // are held back. Upper case serves the comparison only.
    const QString ie = d.IE.toUpper();
    if (d.indIEDest == QLatin1String("1")
        || (d.indIEDest != QLatin1String("2") && !d.IE.isEmpty() && ie != QLatin1String("PF")
            && ie != QLatin1String("ISENTO") && ie != QLatin1String("ISENTA")))
        x.elemento(10, "IE", d.IE);
    x.elementoSe(10, "ISUF", d.ISUF);
    x.elementoSe(10, "email", d.email);
    x.fechar(6, "dest");
}

void msGerarAutXML(EscritorXml& x, const AutorizadosXml& a)
{
    auto grupo = [&](const QStringList& lista, const char* tag) {
        for (const QString& doc : lista) {
            // Blank entries are skipped before the group opens, so no empty autXML is written.
            if (doc.trimmed().isEmpty()) continue;
            x.abrir(18, "autXML");
            x.elemento(16, tag, doc);
            x.fechar(18, "autXML");
        }
    };
    grupo(a.CNPJ, "CNPJ");
    grupo(a.CPF, "CPF");
}

} // namespace nfe
