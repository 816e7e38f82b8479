#include "docprint/leitura.h"

#include "docprint/erro.h"
#include "platform/nfe/xml_seguro.h"

#include <QFile>
#include <algorithm>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <sys/stat.h>

namespace lumidoc {

namespace {

// A field and where its text is, from the set's own element: "a/b/c" walks
// child elements by local name, "@x" is an attribute, "prot:" starts at the
// authorisation protocol's infProt.
struct Mapeamento {
    QString campo;
    QString caminho;
};

using Mapa = QList<Mapeamento>;

void grupo(Mapa& m, const QString& prefixoCampo, const QString& caminho, const QStringList& elementos)
{
    for (const QString& e : elementos) m.append({prefixoCampo + e, caminho + e});
}

const Mapa& mapaCabecalho()
{
    static const Mapa m = [] {
        Mapa r;
        grupo(r, {}, QStringLiteral("ide/"),
              {QStringLiteral("cUF"),     QStringLiteral("cNF"),      QStringLiteral("natOp"),
               QStringLiteral("indPag"),  QStringLiteral("mod"),      QStringLiteral("serie"),
               QStringLiteral("nNF"),     QStringLiteral("tpNF"),     QStringLiteral("cMunFG"),
               QStringLiteral("tpImp"),   QStringLiteral("tpEmis"),   QStringLiteral("cDV"),
               QStringLiteral("tpAmb"),   QStringLiteral("finNFe"),   QStringLiteral("procEmi"),
               QStringLiteral("verProc"), QStringLiteral("dEmi"),     QStringLiteral("dhEmi"),
               QStringLiteral("dSaiEnt"), QStringLiteral("dhSaiEnt"), QStringLiteral("hSaiEnt"),
               QStringLiteral("dhCont"),  QStringLiteral("xJust")});
        r.append({QStringLiteral("Id"), QStringLiteral("@Id")});
        r.append({QStringLiteral("chNFe"), QStringLiteral("prot:chNFe")});
        const QStringList endereco{QStringLiteral("xLgr"),    QStringLiteral("nro"),  QStringLiteral("xCpl"),
                                   QStringLiteral("xBairro"), QStringLiteral("cMun"), QStringLiteral("xMun"),
                                   QStringLiteral("UF"),      QStringLiteral("CEP"),  QStringLiteral("cPais"),
                                   QStringLiteral("xPais"),   QStringLiteral("fone")};
        grupo(r, QStringLiteral("emit_"), QStringLiteral("emit/"),
              {QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("xNome")});
        r.append({QStringLiteral("xFant"), QStringLiteral("emit/xFant")});
        grupo(r, QStringLiteral("enderEmit_"), QStringLiteral("emit/enderEmit/"), endereco);
        r.append({QStringLiteral("emit_IE"), QStringLiteral("emit/IE")});
        grupo(r, {}, QStringLiteral("emit/"),
              {QStringLiteral("IEST"), QStringLiteral("IM"), QStringLiteral("CNAE"), QStringLiteral("CRT")});
        grupo(r, QStringLiteral("dest_"), QStringLiteral("dest/"),
              {QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("xNome")});
        grupo(r, QStringLiteral("enderDest_"), QStringLiteral("dest/enderDest/"), endereco);
        r.append({QStringLiteral("dest_IE"), QStringLiteral("dest/IE")});
        // A foreign buyer is named by this in the place of the CNPJ or CPF.
        r.append({QStringLiteral("dest_idEstrangeiro"), QStringLiteral("dest/idEstrangeiro")});
        r.append({QStringLiteral("ISUF"), QStringLiteral("dest/ISUF")});
        const QStringList local{QStringLiteral("CNPJ"), QStringLiteral("CPF"),  QStringLiteral("xLgr"),
                                QStringLiteral("nro"),  QStringLiteral("xCpl"), QStringLiteral("xBairro"),
                                QStringLiteral("cMun"), QStringLiteral("xMun"), QStringLiteral("UF")};
        grupo(r, QStringLiteral("retirada_"), QStringLiteral("retirada/"), local);
        grupo(r, QStringLiteral("entrega_"), QStringLiteral("entrega/"), local);
        r.append({QStringLiteral("ICMSTot_vBC"), QStringLiteral("total/ICMSTot/vBC")});
        grupo(r, {}, QStringLiteral("total/ICMSTot/"),
              {QStringLiteral("vICMS"), QStringLiteral("vBCST"), QStringLiteral("vST"), QStringLiteral("vProd"),
               QStringLiteral("vFrete"), QStringLiteral("vSeg"), QStringLiteral("vDesc"), QStringLiteral("vII"),
               QStringLiteral("vIPI")});
        grupo(r, QStringLiteral("ICMSTot_"), QStringLiteral("total/ICMSTot/"),
              {QStringLiteral("vPIS"), QStringLiteral("vCOFINS")});
        grupo(r, {}, QStringLiteral("total/ICMSTot/"),
              {QStringLiteral("vOutro"), QStringLiteral("vNF"), QStringLiteral("vTotTrib")});
        r.append({QStringLiteral("vServ"), QStringLiteral("total/ISSQNtot/vServ")});
        r.append({QStringLiteral("ISSQNtot_vBC"), QStringLiteral("total/ISSQNtot/vBC")});
        r.append({QStringLiteral("vISS"), QStringLiteral("total/ISSQNtot/vISS")});
        grupo(r, QStringLiteral("ISSQNtot_"), QStringLiteral("total/ISSQNtot/"),
              {QStringLiteral("vPIS"), QStringLiteral("vCOFINS")});
        r.append({QStringLiteral("modFrete"), QStringLiteral("transp/modFrete")});
        grupo(r, {}, QStringLiteral("transp/transporta/"),
              {QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("xNome"), QStringLiteral("IE"),
               QStringLiteral("xEnder")});
        grupo(r, QStringLiteral("transporta_"), QStringLiteral("transp/transporta/"),
              {QStringLiteral("xMun"), QStringLiteral("UF")});
        r.append({QStringLiteral("placa"), QStringLiteral("transp/veicTransp/placa")});
        r.append({QStringLiteral("veicTransp_UF"), QStringLiteral("transp/veicTransp/UF")});
        r.append({QStringLiteral("RNTC"), QStringLiteral("transp/veicTransp/RNTC")});
        grupo(r, {}, QStringLiteral("cobr/fat/"),
              {QStringLiteral("nFat"), QStringLiteral("vOrig"), QStringLiteral("vLiq")});
        grupo(r, {}, QStringLiteral("infAdic/"), {QStringLiteral("infAdFisco"), QStringLiteral("infCpl")});
        return r;
    }();
    return m;
}

const Mapa& mapaItem()
{
    static const Mapa m = [] {
        Mapa r;
        r.append({QStringLiteral("nItem"), QStringLiteral("@nItem")});
        grupo(r, {}, QStringLiteral("prod/"),
              {QStringLiteral("cProd"), QStringLiteral("cEAN"), QStringLiteral("xProd"), QStringLiteral("NCM"),
               QStringLiteral("CFOP"), QStringLiteral("uCom"), QStringLiteral("qCom"), QStringLiteral("vUnCom"),
               QStringLiteral("vProd"), QStringLiteral("cEANTrib"), QStringLiteral("uTrib"), QStringLiteral("qTrib"),
               QStringLiteral("vUnTrib"), QStringLiteral("vFrete"), QStringLiteral("vSeg"), QStringLiteral("vDesc"),
               QStringLiteral("vOutro"), QStringLiteral("xPed"), QStringLiteral("nFCI")});
        r.append({QStringLiteral("infAdProd"), QStringLiteral("infAdProd")});
        r.append({QStringLiteral("vTotTrib"), QStringLiteral("imposto/vTotTrib")});
        const QStringList basico{QStringLiteral("orig"), QStringLiteral("CST"),   QStringLiteral("modBC"),
                                 QStringLiteral("vBC"),  QStringLiteral("pICMS"), QStringLiteral("vICMS")};
        const QStringList st{QStringLiteral("modBCST"), QStringLiteral("pMVAST"),  QStringLiteral("pRedBCST"),
                             QStringLiteral("vBCST"),   QStringLiteral("pICMSST"), QStringLiteral("vICMSST")};
        const auto icms = [&r](const QString& g, const QStringList& campos) {
            grupo(r, g + QLatin1Char('_'), QStringLiteral("imposto/ICMS/") + g + QLatin1Char('/'), campos);
        };
        icms(QStringLiteral("ICMS00"), basico);
        icms(QStringLiteral("ICMS10"), basico + st);
        icms(QStringLiteral("ICMS20"),
             {QStringLiteral("orig"), QStringLiteral("CST"), QStringLiteral("modBC"), QStringLiteral("pRedBC"),
              QStringLiteral("vBC"), QStringLiteral("pICMS"), QStringLiteral("vICMS")});
        icms(QStringLiteral("ICMS30"), QStringList{QStringLiteral("orig"), QStringLiteral("CST")} + st);
        icms(QStringLiteral("ICMS40"), {QStringLiteral("orig"), QStringLiteral("CST")});
        icms(QStringLiteral("ICMS51"),
             {QStringLiteral("orig"), QStringLiteral("CST"), QStringLiteral("modBC"), QStringLiteral("pRedBC"),
              QStringLiteral("vBC"), QStringLiteral("pICMS"), QStringLiteral("vICMS")});
        icms(QStringLiteral("ICMS60"),
             {QStringLiteral("orig"), QStringLiteral("CST"), QStringLiteral("vBCSTRet"), QStringLiteral("vICMSSTRet"),
              QStringLiteral("vBCST"), QStringLiteral("vICMSST")});
        icms(QStringLiteral("ICMS70"), basico + st + QStringList{QStringLiteral("pRedBC")});
        icms(QStringLiteral("ICMS90"), basico + st);
        const QStringList sn{QStringLiteral("orig"), QStringLiteral("CSOSN")};
        const QStringList snSt{QStringLiteral("vBCST"), QStringLiteral("pICMSST"), QStringLiteral("vICMSST")};
        icms(QStringLiteral("ICMSSN101"), sn);
        icms(QStringLiteral("ICMSSN102"), sn);
        icms(QStringLiteral("ICMSSN500"), sn);
        icms(QStringLiteral("ICMSSN201"), sn + snSt);
        icms(QStringLiteral("ICMSSN202"), sn + snSt);
        icms(QStringLiteral("ICMSSN900"),
             sn + QStringList{QStringLiteral("vBC"), QStringLiteral("pICMS"), QStringLiteral("vICMS")} + snSt);
        grupo(r, {}, QStringLiteral("imposto/IPI/"),
              {QStringLiteral("clEnq"), QStringLiteral("CNPJProd"), QStringLiteral("cSelo"), QStringLiteral("qSelo"),
               QStringLiteral("cEnq")});
        grupo(r, {}, QStringLiteral("imposto/IPI/IPITrib/"), {QStringLiteral("pIPI"), QStringLiteral("vIPI")});
        r.append({QStringLiteral("IPINT_CST"), QStringLiteral("imposto/IPI/IPINT/CST")});
        const auto sub = [&r](const QString& tributo, const QString& g, const QStringList& campos) {
            grupo(r, g + QLatin1Char('_'),
                  QStringLiteral("imposto/") + tributo + QLatin1Char('/') + g + QLatin1Char('/'), campos);
        };
        const QString pis = QStringLiteral("PIS"), cofins = QStringLiteral("COFINS");
        sub(pis, QStringLiteral("PISAliq"), {QStringLiteral("vBC"), QStringLiteral("vPIS")});
        sub(pis, QStringLiteral("PISQtde"), {QStringLiteral("CST"), QStringLiteral("vPIS")});
        sub(pis, QStringLiteral("PISNT"), {QStringLiteral("CST")});
        sub(pis, QStringLiteral("PISOutr"),
            {QStringLiteral("CST"), QStringLiteral("vBC"), QStringLiteral("pPIS"), QStringLiteral("vPIS")});
        sub(cofins, QStringLiteral("COFINSAliq"),
            {QStringLiteral("CST"), QStringLiteral("vBC"), QStringLiteral("pCOFINS"), QStringLiteral("vCOFINS")});
        sub(cofins, QStringLiteral("COFINSQtde"),
            {QStringLiteral("CST"), QStringLiteral("qBCProd"), QStringLiteral("vAliqProd"), QStringLiteral("vCOFINS")});
        sub(cofins, QStringLiteral("COFINSNT"), {QStringLiteral("CST")});
        sub(cofins, QStringLiteral("COFINSOutr"),
            {QStringLiteral("CST"), QStringLiteral("vBC"), QStringLiteral("pCOFINS"), QStringLiteral("vCOFINS")});
        grupo(r, {}, QStringLiteral("imposto/ISSQN/"), {QStringLiteral("cMunFG"), QStringLiteral("cListServ")});
        grupo(r, {}, QStringLiteral("prod/veicProd/"),
              {QStringLiteral("tpOp"),   QStringLiteral("chassi"),   QStringLiteral("cCor"),
               QStringLiteral("xCor"),   QStringLiteral("pot"),      QStringLiteral("CM3"),
               QStringLiteral("pesoL"),  QStringLiteral("pesoB"),    QStringLiteral("nSerie"),
               QStringLiteral("tpComb"), QStringLiteral("nMotor"),   QStringLiteral("CMKG"),
               QStringLiteral("dist"),   QStringLiteral("anoMod"),   QStringLiteral("anoFab"),
               QStringLiteral("tpPint"), QStringLiteral("tpVeic"),   QStringLiteral("espVeic"),
               QStringLiteral("VIN"),    QStringLiteral("condVeic"), QStringLiteral("cMod")});
        return r;
    }();
    return m;
}

Mapa simples(const QStringList& elementos)
{
    Mapa r;
    grupo(r, {}, {}, elementos);
    return r;
}

const Mapa& mapaDuplicata()
{
    static const Mapa m = simples({QStringLiteral("nDup"), QStringLiteral("dVenc"), QStringLiteral("vDup")});
    return m;
}
const Mapa& mapaVolume()
{
    static const Mapa m = simples({QStringLiteral("qVol"), QStringLiteral("esp"), QStringLiteral("marca"),
                                   QStringLiteral("nVol"), QStringLiteral("pesoL"), QStringLiteral("pesoB")});
    return m;
}
const Mapa& mapaObservacao()
{
    static const Mapa m = {{QStringLiteral("xCampo"), QStringLiteral("@xCampo")},
                           {QStringLiteral("xTexto"), QStringLiteral("xTexto")}};
    return m;
}
const Mapa& mapaMedicamento()
{
    static const Mapa m = simples({QStringLiteral("nLote"), QStringLiteral("qLote"), QStringLiteral("dFab"),
                                   QStringLiteral("dVal"), QStringLiteral("vPMC")});
    return m;
}
const Mapa& mapaArma()
{
    static const Mapa m =
        simples({QStringLiteral("tpArma"), QStringLiteral("nSerie"), QStringLiteral("nCano"), QStringLiteral("descr")});
    return m;
}

DefinicaoCampo texto(const QString& nome, int tamanho) { return {nome, true, TipoCampo::Texto, tamanho, {}}; }
DefinicaoCampo moeda(const QString& nome, const QString& mascara) { return {nome, true, TipoCampo::Moeda, 0, mascara}; }

std::shared_ptr<const Estrutura> estrutura(const QString& nome, const Mapa& mapa)
{
    auto e = std::make_shared<Estrutura>(nome);
    for (const Mapeamento& m : mapa) e->acrescentar(DefinicaoCampo::dado(m.campo));
    return e;
}

std::shared_ptr<const Estrutura> estruturaCabecalho(bool comProtocolo)
{
    auto e = std::make_shared<Estrutura>(QStringLiteral("ClientDSProvider"));
    for (const Mapeamento& m : mapaCabecalho()) e->acrescentar(DefinicaoCampo::dado(m.campo));
    if (comProtocolo) e->acrescentarDados({QStringLiteral("nProt"), QStringLiteral("dhRecbto")});
    e->acrescentar(texto(QStringLiteral("calcNfeCodBarras"), 50));
    e->acrescentar(texto(QStringLiteral("calcChaveNFe"), 44));
    e->acrescentar(texto(QStringLiteral("calcID"), 80));
    e->acrescentar(texto(QStringLiteral("calcBarraFSDA"), 36));
    e->acrescentar(texto(QStringLiteral("calcEndNumComp"), 500));
    e->acrescentar(texto(QStringLiteral("calcEmit_xLgr"), 200));
    for (const char* n : {"calcEnderDest_CEP", "calcEnderEmit_CEP"}) e->acrescentar(texto(QString::fromLatin1(n), 15));
    for (const char* n : {"calcEnderDestFone", "calcEnderEmit_fone", "calcModFrete", "calcdEmi", "calcdSaiEnt",
                          "calcemit_CNPJ", "calcTranspCPF_CNPJ"})
        e->acrescentar(texto(QString::fromLatin1(n), 20));
    e->acrescentar(texto(QStringLiteral("calcdest_CNPJ"), 24));
    e->acrescentar(texto(QStringLiteral("calcDuplicatas"), 500));
    e->acrescentar(texto(QStringLiteral("calcInfCpl"), 5000));
    e->acrescentar({QStringLiteral("calcNNF"), true, TipoCampo::Inteiro, 0, QStringLiteral("000000000")});
    e->acrescentar({QStringLiteral("calcQVol"), true, TipoCampo::Inteiro, 0, {}});
    for (const char* n : {"calcvBC", "calcvICMS", "calcvBCST", "calcvST", "calcvProd", "calcvFrete", "calcvSeg",
                          "calcvDesc", "calcvOutro", "calcvIPI", "calcvNF", "calcVServ", "calcISSvBC", "calcVISS",
                          "calcPis", "calcCofins", "calcVlAproxTrib"})
        e->acrescentar(moeda(QString::fromLatin1(n), QStringLiteral(",0.00")));
    e->acrescentar(moeda(QStringLiteral("calcpesoL"), QStringLiteral(",0.000")));
    e->acrescentar(moeda(QStringLiteral("calcpesoB"), QStringLiteral(",0.000")));
    return e;
}

std::shared_ptr<const Estrutura> estruturaItem(const OpcoesLeitura& o)
{
    auto e = std::make_shared<Estrutura>(QStringLiteral("ClienteDSItens"));
    for (const Mapeamento& m : mapaItem()) e->acrescentar(DefinicaoCampo::dado(m.campo));
    e->acrescentar(texto(QStringLiteral("calcCST"), 4));
    for (const char* n : {"calcpICMS", "calcpIPI", "calcPDesc"})
        e->acrescentar(moeda(QString::fromLatin1(n), QStringLiteral(",0.##%")));
    for (const char* n : {"calcvICMS", "calcBCalc", "calcvIPI", "calcvProd", "calcvDesc", "calcVODC",
                          "calcBsCalcIcmsST", "calcVIcmsST", "calcVTotTrib"})
        e->acrescentar(moeda(QString::fromLatin1(n), QStringLiteral(",0.00")));
    e->acrescentar(moeda(QStringLiteral("calcqCom"), o.mascaraQuantidade));
    e->acrescentar({QStringLiteral("calcvUnCom"), true, TipoCampo::Real, 0, o.mascaraValorUnitario});
    for (const char* n : {"calcVProdComDesconto", "calcPis", "calcCofins"})
        e->acrescentar(moeda(QString::fromLatin1(n), {}));
    return e;
}

// ---- the XML tree ----

struct LiberarDocumento {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

bool nomeLocal(const xmlNode* n, const char* nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome));
}

const xmlNode* filho(const xmlNode* pai, const QByteArray& nome)
{
    for (const xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (nomeLocal(n, nome.constData())) return n;
    return nullptr;
}

QList<const xmlNode*> filhos(const xmlNode* pai, const char* nome)
{
    QList<const xmlNode*> r;
    for (const xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (nomeLocal(n, nome)) r.append(n);
    return r;
}

QString textoDe(const xmlNode* n)
{
    if (!n) return {};
    QByteArray t;
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
            t += reinterpret_cast<const char*>(c->content);
    return QString::fromUtf8(t);
}

QString atributo(const xmlNode* n, const QByteArray& nome)
{
    if (!n) return {};
    xmlChar* v = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(nome.constData()));
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return r;
}

QString buscar(const xmlNode* origem, const xmlNode* protocolo, const QString& caminho)
{
    QString c = caminho;
    const xmlNode* n = origem;
    if (c.startsWith(QLatin1String("prot:"))) {
        c = c.mid(5);
        n = protocolo;
    }
    if (!n) return {};
    const QStringList partes = c.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString& p = partes.at(i);
        if (p.startsWith(QLatin1Char('@')))
            return i + 1 == partes.size() ? atributo(n, p.mid(1).toLatin1()) : QString();
        n = filho(n, p.toLatin1());
        if (!n) return {};
    }
    return textoDe(n);
}

Registro preencher(const std::shared_ptr<const Estrutura>& e, const Mapa& mapa, const xmlNode* origem,
                   const xmlNode* protocolo = nullptr)
{
    Registro r(e);
    for (const Mapeamento& m : mapa) r.definirTexto(m.campo, buscar(origem, protocolo, m.caminho));
    return r;
}

QList<Registro> conjunto(const QString& nome, const Mapa& mapa, const QList<const xmlNode*>& nos)
{
    const auto e = estrutura(nome, mapa);
    QList<Registro> r;
    for (const xmlNode* n : nos) r.append(preencher(e, mapa, n));
    return r;
}

const xmlNode* infNFeDe(const xmlNode* raiz, const xmlNode*& protocolo)
{
    protocolo = nullptr;
    const xmlNode* nfe = nullptr;
    if (nomeLocal(raiz, "NFe")) {
        nfe = raiz;
    } else if (nomeLocal(raiz, "nfeProc")) {
        nfe = filho(raiz, "NFe");
        protocolo = filho(filho(raiz, "protNFe"), "infProt");
    }
    return filho(nfe, "infNFe");
}

} // namespace

NotaDanfe lerNotaDanfeDeTexto(const QByteArray& xml, const OpcoesLeitura& opcoes)
{
    // No network, no DTD loading, entities left unexpanded; a document type
    // declaration is refused outright, and so is one past the bounds of outside XML.
    if (const QString motivo = nfeservice::excedeLimitesXml(xml); !motivo.isEmpty())
        throw ErroLumidoc(QStringLiteral("XML recusado: ") + motivo + u'.');
    std::unique_ptr<xmlDoc, LiberarDocumento> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* erro = xmlGetLastError();
        QString motivo = erro && erro->message ? QString::fromUtf8(erro->message).trimmed() : QString();
        throw ErroLumidoc(QStringLiteral("XML inválido: ") + motivo);
    }
    if (doc->intSubset || doc->extSubset)
        throw ErroLumidoc(QStringLiteral("XML inválido: declaração de tipo de documento (DTD) não é aceita."));

    NotaDanfe nota;
    const xmlNode* protocolo = nullptr;
    const xmlNode* inf = infNFeDe(xmlDocGetRootElement(doc.get()), protocolo);
    if (!inf) return nota;
    nota.vazia = false;
    nota.cabecalho = preencher(estruturaCabecalho(opcoes.comProtocolo), mapaCabecalho(), inf, protocolo);
    if (opcoes.comProtocolo) {
        nota.cabecalho.definirTexto(QStringLiteral("nProt"), textoDe(filho(protocolo, "nProt")));
        nota.cabecalho.definirTexto(QStringLiteral("dhRecbto"), textoDe(filho(protocolo, "dhRecbto")));
    }
    nota.situacaoProtocolo = textoDe(filho(protocolo, "cStat")).trimmed();
    nota.motivoProtocolo = textoDe(filho(protocolo, "xMotivo")).trimmed();

    const auto eItem = estruturaItem(opcoes);
    for (const xmlNode* det : filhos(inf, "det")) {
        ItemDanfe item;
        item.campos = preencher(eItem, mapaItem(), det);
        const xmlNode* prod = filho(det, "prod");
        item.medicamentos = conjunto(QStringLiteral("cdsMed"), mapaMedicamento(), filhos(prod, "med"));
        item.armas = conjunto(QStringLiteral("cdsArma"), mapaArma(), filhos(prod, "arma"));
        nota.itens.append(std::move(item));
    }
    if (opcoes.ordenarPorCfop)
        std::stable_sort(nota.itens.begin(), nota.itens.end(), [](const ItemDanfe& a, const ItemDanfe& b) {
            const int c =
                QString::compare(a.campos.texto(QStringLiteral("CFOP")), b.campos.texto(QStringLiteral("CFOP")));
            if (c != 0) return c < 0;
            return QString::compare(a.campos.texto(QStringLiteral("nItem")), b.campos.texto(QStringLiteral("nItem")))
                   < 0;
        });
    nota.duplicatas = conjunto(QStringLiteral("ClientDuplicatas"), mapaDuplicata(), filhos(filho(inf, "cobr"), "dup"));
    nota.volumes = conjunto(QStringLiteral("cdsVol"), mapaVolume(), filhos(filho(inf, "transp"), "vol"));
    nota.observacoes =
        conjunto(QStringLiteral("cdsObsCont"), mapaObservacao(), filhos(filho(inf, "infAdic"), "obsCont"));
    return nota;
}

NotaDanfe lerNotaDanfe(const QString& arquivo, const OpcoesLeitura& opcoes)
{
    QString erro;
    const std::optional<QByteArray> bytes =
        nfeservice::lerArquivoLimitado(arquivo, nfeservice::kLimitesXml.bytes, &erro);
    if (!bytes) throw ErroLumidoc(erro);
    return lerNotaDanfeDeTexto(*bytes, opcoes);
}

bool mesmoArquivo(const QString& a, const QString& b)
{
    struct stat x {
    }, y{};
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 && ::stat(QFile::encodeName(b).constData(), &y) == 0
           && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

} // namespace lumidoc
