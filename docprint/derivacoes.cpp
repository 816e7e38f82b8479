/*
 * Computes the fields and boxes that the DANFE prints from the raw XML text of an invoice. The
 * header step walks the volumes and duplicates once, gathering weights, quantities and
 * complementary text, and writes its results back into the header record. The item step finds the
 * ICMS group in use and takes that item's amounts from it. Neither step reads what the other
 * writes, so they can run in either order. A number that cannot be read throws ErroLumidoc
 * partway, and the fields set before it stay set.
 */
#include "docprint/derivacoes.h"

#include "docprint/erro.h"
#include "docprint/formatacao.h"

namespace lumidoc {

const QString kVerInfComp = QStringLiteral("(Ver Inf. Comp.)");

namespace {

// Placeholder of 19 characters, a dash and 18 spaces, for the weight and quantity boxes when there
// is no figure to print.
const QString kSemPeso = QStringLiteral("-") + QString(18, QLatin1Char(' '));

// Cuts from the left, so only the last block can be shorter: "1234567" gives "1234 567".
QString grupos4(const QString& digitos)
{
    QStringList g;
    for (qsizetype i = 0; i < digitos.size(); i += 4) g << digitos.mid(i, 4);
    return g.join(QLatin1Char(' '));
}

// Builds one delivery or pickup address for the complementary text. The prefix selects the field
// set, "entrega_" or "retirada_", and a result reads like "ENTREGA: RUA A, 10 SALA 2 - CENTRO -
// RECIFE/PE - CNPJ: ...;".
QString local(const Registro& c, const QString& prefixo, const QString& titulo)
{
    const auto f = [&](const char* n) { return c.texto(prefixo + QString::fromLatin1(n)); };
    QString r = titulo
                + (f("xLgr") + QStringLiteral(", ") + (f("nro") + QLatin1Char(' ') + f("xCpl")).trimmed()
                   + QStringLiteral(" - ") + f("xBairro").trimmed() + QStringLiteral(" - ") + f("xMun")
                   + QLatin1Char('/') + f("UF"))
                      .toUpper()
                + QStringLiteral(" - ");
    // A document of any other length is left out. The closing semicolon turns into a line break
    // when derivarCabecalho builds calcInfCpl.
    if (f("CPF").size() == 11) r += QStringLiteral("CPF: ") + FormatCpfCnpj(f("CPF")) + QLatin1Char(';');
    if (f("CNPJ").size() == 14) r += QStringLiteral("CNPJ: ") + FormatCpfCnpj(f("CNPJ")) + QLatin1Char(';');
    return r;
}

// An amount of a record, named in its message by its set and field ("ClienteDSItensvDesc").
Moeda valorDoCampo(const Registro& r, const QString& campo)
{
    return StrToCurrChecked(r.estrutura().nome() + campo, r.texto(campo));
}

} // namespace

// Each part is forced to a fixed width because the code is read by position: 2 + 1 + 14 + 14 + 1 +
// 1 + 2 = 35 digits before the check digit. tpEmis is the one part that is not padded, so it must
// not be empty; derivarCabecalho calls this only for "2" or "5".
QString codigoFormularioSeguranca(const Registro& c)
{
    // An 11-digit CPF is padded below with three zeros on the left to fill the 14 places of a
    // CNPJ.
    QString documento = t(c, "dest_CNPJ");
    if (documento.isEmpty()) documento = t(c, "dest_CPF");
    const QString uf = t(c, "enderDest_cMun").left(2);
    const Moeda vNF = StrToCurrChecked(QStringLiteral("ClientDsProvidervNF"), t(c, "vNF"));
    const bool icmsProprio = StrToCurrChecked(QStringLiteral("ClientDsProvidervICMS"), t(c, "vICMS")) > 0;
    const bool icmsSt = StrToCurrChecked(QStringLiteral("ClientDsProvidervST"), t(c, "vST")) > 0;
    QString emissao = t(c, "dhEmi");
    if (emissao.isEmpty()) emissao = t(c, "dEmi");
    // The padding also truncates, keeping the leftmost characters of a part that is too long.
    // Dividing vNF by 100 leaves cents, so 1234.56 enters as 00000000123456, and the sign is
    // dropped. An emission of "2024-05-17T10:00:00" contributes "17", and an empty one "00".
    const QString base = uf.rightJustified(2, QLatin1Char('0'), true) + t(c, "tpEmis").left(1)
                         + documento.rightJustified(14, QLatin1Char('0'), true)
                         + QString::number((vNF < 0 ? -vNF : vNF) / 100).rightJustified(14, QLatin1Char('0'), true)
                         + (icmsProprio ? QLatin1Char('1') : QLatin1Char('2'))
                         + (icmsSt ? QLatin1Char('1') : QLatin1Char('2'))
                         + emissao.mid(8, 2).rightJustified(2, QLatin1Char('0'), true);
    // AppendMod11Digit returns the digit alone, so it is joined to the base here. If any part held
    // a non-digit, the code ends in "X" instead.
    return base + AppendMod11Digit(base);
}

// Works directly on nota.cabecalho: the calculated fields land in the same record the raw ones are
// read from. The returned boxes hold what the reports take outside that record.
QuadrosDanfe derivarCabecalho(NotaDanfe& nota)
{
    Registro& c = nota.cabecalho;
    QuadrosDanfe q;
    // Default for several volumes, whose details go to the complementary text. The cases of no
    // volume and of exactly one replace it further down.
    q.especie = q.marca = q.numero = kVerInfComp;

    const QString modFrete = t(c, "modFrete");
    c.definirTexto(QStringLiteral("calcModFrete"), modFrete == QLatin1String("0")   ? QStringLiteral("EMITENTE")
                                                   : modFrete == QLatin1String("1") ? QStringLiteral("DESTINATARIO")
                                                   : modFrete == QLatin1String("2") ? QStringLiteral("TERCEIROS")
                                                                                    : QStringLiteral("SEM FRETE"));
    q.tituloSituacao = t(c, "CRT") == QLatin1String("1") ? QStringLiteral("CSOSN") : QStringLiteral("CST");

    const QString tpEmis = t(c, "tpEmis");
    if (tpEmis == QLatin1String("2") || tpEmis == QLatin1String("5")) {
        c.definirTexto(QStringLiteral("calcBarraFSDA"), codigoFormularioSeguranca(c));
        q.formularioSeguranca = true;
    }

    c.definirTexto(QStringLiteral("calcEnderDestFone"), FormatPhone(t(c, "enderDest_fone")));
    c.definirTexto(QStringLiteral("calcEnderEmit_fone"), FormatPhone(t(c, "enderEmit_fone")));
    // Spaces the access key for reading: its 44 digits come out as eleven groups of four.
    c.definirTexto(QStringLiteral("calcID"), grupos4(t(c, "Id").remove(QStringLiteral("NFe")).trimmed()));

    QString logradouro = t(c, "enderEmit_xLgr") + QStringLiteral(", ") + t(c, "enderEmit_nro");
    if (!t(c, "enderEmit_xCpl").isEmpty()) logradouro += QStringLiteral(" - ") + t(c, "enderEmit_xCpl");
    c.definirTexto(QStringLiteral("calcEmit_xLgr"), logradouro);

    bool numeroOk = false;
    // An empty number is accepted and gives 0; other text that does not parse throws. Leading
    // zeros vanish, so "000123" becomes 123.
    const qint64 nNF = t(c, "nNF").trimmed().toLongLong(&numeroOk);
    if (!numeroOk && !t(c, "nNF").isEmpty())
        throw ErroLumidoc(QStringLiteral("'%1' não é um número válido (nNF).").arg(t(c, "nNF")));
    c.definirInteiro(QStringLiteral("calcNNF"), nNF);
    c.definirTexto(QStringLiteral("calcEnderDest_CEP"), FormatCep(t(c, "enderDest_CEP")));
    c.definirTexto(QStringLiteral("calcEnderEmit_CEP"), FormatCep(t(c, "enderEmit_CEP")));

    // Volumes.
    QString infCpl;
    qint64 quantidade = 0;
    Moeda pesoL = 0, pesoB = 0;
    // Overwritten by each volume, so after the loop it tells whether the last one carried a
    // quantity.
    bool ultimoComQuantidade = false;
    if (nota.volumes.isEmpty()) {
        q.especie.clear();
        q.marca.clear();
        q.numero.clear();
    }
    // Totals cover all volumes, but descriptions are collected only when there are at least two,
    // since a single volume fits in the boxes.
    for (const Registro& v : nota.volumes) {
        const QString qVol = t(v, "qVol");
        ultimoComQuantidade = !qVol.isEmpty();
        if (!qVol.isEmpty()) {
            bool ok = false;
            quantidade += qVol.trimmed().toLongLong(&ok);
            if (!ok) throw ErroLumidoc(QStringLiteral("'%1' não é um número inteiro válido (qVol).").arg(qVol));
        }
        pesoL += StrToCurrChecked(QStringLiteral("cdsVolpesoL"), t(v, "pesoL"));
        pesoB += StrToCurrChecked(QStringLiteral("cdsVolpesoB"), t(v, "pesoB"));
        if (nota.volumes.size() > 1) {
            if (!t(v, "esp").isEmpty()) infCpl += QStringLiteral("Especie: ") + t(v, "esp") + QLatin1Char(' ');
            if (!t(v, "marca").isEmpty()) infCpl += QStringLiteral("Marca: ") + t(v, "marca") + QLatin1Char(' ');
            if (!t(v, "nVol").isEmpty()) infCpl += QStringLiteral("Numero: ") + t(v, "nVol") + QLatin1Char(' ');
            // Trimming before adding the break gives each described volume its own line, and a
            // volume without kind, mark or number leaves no blank one.
            infCpl = infCpl.trimmed() + QLatin1Char('\n');
        }
    }
    if (nota.volumes.size() == 1) {
        q.especie = t(nota.volumes.first(), "esp");
        q.marca = t(nota.volumes.first(), "marca");
        q.numero = t(nota.volumes.first(), "nVol");
    }

    // The street field decides whether the address exists. These lines follow the volume list, and
    // the issuer's own text comes last.
    if (!t(c, "entrega_xLgr").isEmpty()) infCpl += local(c, QStringLiteral("entrega_"), QStringLiteral("ENTREGA: "));
    if (!t(c, "retirada_xLgr").isEmpty()) infCpl += local(c, QStringLiteral("retirada_"), QStringLiteral("RETIRADA: "));
    if (!t(c, "infCpl").isEmpty()) infCpl += QStringLiteral("; ") + t(c, "infCpl");

    // Drops the first three characters, the "NFe" that precedes the key in the Id attribute, so
    // that the barcode field holds the key alone.
    const QString chaveNFe = t(c, "Id").mid(3).trimmed();
    c.definirTexto(QStringLiteral("calcChaveNFe"), chaveNFe);
    c.definirTexto(QStringLiteral("calcNfeCodBarras"), c.texto(QStringLiteral("calcChaveNFe")));

    // A street number of "0" is not printed.
    QString endereco = t(c, "enderDest_xLgr");
    if (t(c, "enderDest_nro").trimmed() != QLatin1String("0"))
        endereco += QStringLiteral(" - ") + t(c, "enderDest_nro");
    if (!t(c, "enderDest_xCpl").isEmpty()) endereco += QStringLiteral(" - ") + t(c, "enderDest_xCpl");
    c.definirTexto(QStringLiteral("calcEndNumComp"), endereco);

    // Duplicates.
    QString listaDuplicatas;
    // Without duplicates, the form of payment also stands in for the list in calcDuplicatas.
    if (nota.duplicatas.isEmpty()) {
        const QString indPag = t(c, "indPag");
        q.semDuplicatas = true;
        q.formaPagamento = indPag == QLatin1String("0")   ? QStringLiteral("PAGAMENTO A VISTA")
                           : indPag == QLatin1String("1") ? QStringLiteral("PAGAMENTO A PRAZO")
                                                          : QStringLiteral("OUTROS");
        listaDuplicatas = q.formaPagamento;
    }
    for (const Registro& d : nota.duplicatas) {
        const Moeda valor = StrToCurrChecked(QStringLiteral("ClientDuplicatasvDup"), t(d, "vDup"));
        const QString vencimento = FormatXmlDateTime(t(d, "dVenc"));
        // The boxes stop at twelve entries while listaDuplicatas goes on, so with fifteen
        // duplicates calcDuplicatas still names them all.
        if (q.duplicatas.size() < 12)
            q.duplicatas.append({t(d, "nDup"), vencimento, formatarMoeda(valor, QStringLiteral("#,###,##0.00"))});
        listaDuplicatas += t(d, "nDup") + QStringLiteral(" R$ ") + formatarMoeda(valor, QStringLiteral(",0.00"))
                           + QLatin1Char(' ') + vencimento + QStringLiteral(" | ");
    }
    c.definirTexto(QStringLiteral("calcDuplicatas"), listaDuplicatas);

    // The CNPJ wins when both are filled, and the CPF is used only when it is empty.
    const auto documento = [&](const char* cnpj, const char* cpf) {
        return FormatCpfCnpj(t(c, cnpj).isEmpty() ? t(c, cpf) : t(c, cnpj));
    };
    c.definirTexto(QStringLiteral("calcemit_CNPJ"), documento("emit_CNPJ", "emit_CPF"));
    // A foreign buyer's identification stands in the box as the XML holds it.
    const QString estrangeiro = t(c, "dest_idEstrangeiro").trimmed();
    // The foreign identification is used only when the buyer has neither CNPJ nor CPF.
    c.definirTexto(QStringLiteral("calcdest_CNPJ"), t(c, "dest_CNPJ").isEmpty() && t(c, "dest_CPF").isEmpty()
                                                        ? estrangeiro
                                                        : documento("dest_CNPJ", "dest_CPF"));
    // Here the order is reversed: the CPF wins over the CNPJ.
    c.definirTexto(QStringLiteral("calcTranspCPF_CNPJ"),
                   FormatCpfCnpj(t(c, "CPF").isEmpty() ? t(c, "CNPJ") : t(c, "CPF")));

    // The date may come in either field, and joining them picks the one that is filled. If both
    // are, dEmi decides, because FormatXmlDateTime looks only at the first ten characters.
    c.definirTexto(QStringLiteral("calcdEmi"), FormatXmlDateTime(t(c, "dEmi").trimmed() + t(c, "dhEmi")));
    c.definirTexto(QStringLiteral("calcdSaiEnt"), FormatXmlDateTime(t(c, "dSaiEnt").trimmed() + t(c, "dhSaiEnt")));
    const QString hSaiEnt = t(c, "hSaiEnt").trimmed();
    // Replaces the timestamp in dhSaiEnt with the time alone, "2024-05-17T08:30:00" becoming
    // "08:30:00". It must stay after calcdSaiEnt, which still needs the date part, and for the
    // same reason the header should be derived only once per record.
    c.definirTexto(QStringLiteral("dhSaiEnt"), hSaiEnt.isEmpty() ? t(c, "dhSaiEnt").mid(11, 8) : hSaiEnt);

    // Target field, source field and the name shown to the user if the amount cannot be read. An
    // empty source gives 0, so every target is set.
    const struct {
        const char* calculado;
        const char* campo;
        const char* rotulo;
    } totais[] = {
        {"calcvBC", "ICMSTot_vBC", "ClientDsProviderICMSTot_vBC"},
        {"calcvICMS", "vICMS", "ClientDsProvidervICMS"},
        {"calcPis", "ICMSTot_vPIS", "ClientDSProviderICMSTot_vPIS"},
        {"calcCofins", "ICMSTot_vCOFINS", "ClientDSProviderICMSTot_vCOFINS"},
        {"calcvBCST", "vBCST", "ClientDsProvidervBCST"},
        {"calcvProd", "vProd", "ClientDsProvidervProd"},
        {"calcvFrete", "vFrete", "ClientDsProvidervFrete"},
        {"calcvSeg", "vSeg", "ClientDsProvidervSeg"},
        {"calcvDesc", "vDesc", "ClientDsProvidervDesc"},
        {"calcvOutro", "vOutro", "ClientDsProvidervOutro"},
        {"calcvIPI", "vIPI", "ClientDsProvidervIPI"},
        {"calcvNF", "vNF", "ClientDsProvidervNF"},
        {"calcvST", "vST", "ClientDsProvidervST"},
        {"calcVISS", "vISS", "ClientDSProvidervISS"},
        {"calcISSvBC", "ISSQNtot_vBC", "ClientDSProviderISSQNtot_vBC"},
        {"calcVServ", "vServ", "ClientDSProvidervServ"},
        {"calcVlAproxTrib", "vTotTrib", "ClientDSProvidervTotTrib"},
    };
    for (const auto& tt : totais)
        c.definirMoeda(QString::fromLatin1(tt.calculado),
                       StrToCurrChecked(QString::fromLatin1(tt.rotulo), t(c, tt.campo)));
    c.definirMoeda(QStringLiteral("calcpesoL"), pesoL);
    c.definirMoeda(QStringLiteral("calcpesoB"), pesoB);
    c.definirInteiro(QStringLiteral("calcQVol"), quantidade);

    // All semicolons become line breaks, including those inside the issuer's text, so this has to
    // run after the last piece is added.
    c.definirTexto(QStringLiteral("calcInfCpl"), infCpl.trimmed().replace(QLatin1Char(';'), QLatin1Char('\n')));

    q.pesoLiquido = pesoL > 0 ? formatarMoeda(pesoL, QStringLiteral(",0.000")) : kSemPeso;
    q.pesoBruto = pesoB > 0 ? formatarMoeda(pesoB, QStringLiteral(",0.000")) : kSemPeso;
    // Follows the last volume: if it has no quantity the placeholder is shown, while calcQVol
    // keeps the sum of the others.
    q.quantidade = ultimoComQuantidade ? QString::number(quantidade) : kSemPeso;
    return q;
}

// Fills the calculated fields of one item in its own record. Amounts that do not apply to the
// item's ICMS group are written as 0.
void derivarItem(ItemDanfe& item)
{
    Registro& r = item.campos;
    const auto valor = [&r](const QString& campo) { return valorDoCampo(r, campo); };

    // The first ICMS group with a situation decides.
    static const char* const grupos[] = {"ICMS00",    "ICMS10",    "ICMS20",    "ICMS30",    "ICMS40",
                                         "ICMS51",    "ICMS60",    "ICMS70",    "ICMS90",    "ICMSSN101",
                                         "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900"};
    // Stays empty when no group has a situation code. Then calcCST is not set, and none of the
    // group tests below match, so the ICMS amounts remain 0.
    QString decide;
    for (const char* g : grupos) {
        const QString grupo = QString::fromLatin1(g);
        const QString campoSituacao =
            grupo + (grupo.startsWith(QLatin1String("ICMSSN")) ? QStringLiteral("_CSOSN") : QStringLiteral("_CST"));
        if (!r.texto(campoSituacao).isEmpty()) {
            decide = grupo;
            // Origin followed by situation: "0" and "00" print as "000", "0" and "102" as "0102".
            r.definirTexto(QStringLiteral("calcCST"), r.texto(grupo + QStringLiteral("_orig")) + r.texto(campoSituacao));
            break;
        }
    }
    Moeda pICMS = 0, vICMS = 0, vBC = 0, vST = 0, vBCST = 0;
    // Reads a field of the chosen group, so with ICMS10 "vBC" means "ICMS10_vBC". Call it only
    // after a group test has matched.
    const auto de = [&](const char* campo) { return valor(decide + QLatin1Char('_') + QString::fromLatin1(campo)); };
    const auto em = [&decide](std::initializer_list<const char*> lista) {
        for (const char* g : lista)
            if (decide == QLatin1String(g)) return true;
        return false;
    };
    // Groups from which the issuer's own rate, value and base are taken. This test and the next
    // are independent: ICMS10, ICMS70 and ICMS90 pass both, ICMS30 only the second.
    if (em({"ICMS00", "ICMS20", "ICMS51", "ICMS10", "ICMS70", "ICMS90", "ICMSSN900"})) {
        pICMS = de("pICMS");
        vICMS = de("vICMS");
        vBC = de("vBC");
    }
    if (em({"ICMS10", "ICMS70", "ICMS90", "ICMS30"})) {
        vST = de("vICMSST");
        // For ICMS60 the amounts come from the fields of tax already withheld, which have names of
        // their own.
        vBCST = de("vBCST");
    } else if (decide == QLatin1String("ICMS60")) {
        vST = de("vICMSSTRet");
        vBCST = de("vBCSTRet");
    } else if (decide == QLatin1String("ICMSSN201")) {
        vST = de("vICMSST");
    }
    r.definirMoeda(QStringLiteral("calcpICMS"), pICMS);
    r.definirMoeda(QStringLiteral("calcvICMS"), vICMS);
    r.definirMoeda(QStringLiteral("calcBCalc"), vBC);
    r.definirMoeda(QStringLiteral("calcVIcmsST"), vST);
    r.definirMoeda(QStringLiteral("calcBsCalcIcmsST"), vBCST);

    r.definirMoeda(QStringLiteral("calcpIPI"), valor(QStringLiteral("pIPI")));
    r.definirMoeda(QStringLiteral("calcvIPI"), valor(QStringLiteral("vIPI")));
    const Moeda vDesc = valor(QStringLiteral("vDesc"));
    const Moeda vProd = valor(QStringLiteral("vProd"));
    r.definirMoeda(QStringLiteral("calcvDesc"), vDesc);
    r.definirMoeda(QStringLiteral("calcvProd"), vProd);
    r.definirMoeda(QStringLiteral("calcqCom"), valor(QStringLiteral("qCom")));
    r.definirMoeda(QStringLiteral("calcVODC"), valor(QStringLiteral("vOutro")));
    const QString vUnCom = r.texto(QStringLiteral("vUnCom"));
    double unitario = 0;
    // The unit price is kept as a double, unlike the other amounts of the item, which are Moeda.
    // An empty price gives 0.
    if (!vUnCom.isEmpty()) {
        const std::optional<double> v = lerReal(vUnCom);
        if (!v) StrToCurrChecked(QStringLiteral("ClienteDSItensvUnCom"), vUnCom); // throws with the field named
        unitario = v.value_or(0);
    }
    r.definirReal(QStringLiteral("calcvUnCom"), unitario);
    r.definirMoeda(QStringLiteral("calcVProdComDesconto"), vProd - vDesc);
    // A discount over a product value of 0 has no percentage to show.
    Moeda pDesc = 0;
    if (vDesc != 0 && vProd != 0) {
        // Yields the percentage in Moeda units: 5.00 off 40.00 gives 12.5 times kUmaMoeda.
        // Floating point keeps the product from overflowing an integer, and the added half rounds
        // to nearest, away from zero on a tie, because the cast truncates.
        const long double p = static_cast<long double>(vDesc) * 100.0L * kUmaMoeda / static_cast<long double>(vProd);
        pDesc = Moeda(p < 0 ? p - 0.5L : p + 0.5L);
    }
    r.definirMoeda(QStringLiteral("calcPDesc"), pDesc);

    // Takes the first field that has text, even if its value is zero, and gives 0 when all are
    // empty.
    const auto primeiro = [&](std::initializer_list<const char*> campos) -> Moeda {
        for (const char* c : campos)
            if (!r.texto(QString::fromLatin1(c)).isEmpty()) return valor(QString::fromLatin1(c));
        return 0;
    };
    r.definirMoeda(QStringLiteral("calcPis"), primeiro({"PISAliq_vPIS", "PISQtde_vPIS", "PISOutr_vPIS"}));
    r.definirMoeda(QStringLiteral("calcCofins"),
                   primeiro({"COFINSAliq_vCOFINS", "COFINSQtde_vCOFINS", "COFINSOutr_vCOFINS"}));
    r.definirMoeda(QStringLiteral("calcVTotTrib"),
                   StrToCurrChecked(QStringLiteral("ClienteDSItensvTotTrib"), r.texto(QStringLiteral("vTotTrib"))));
}

// Stops at the first item that throws; the items before it are already filled.
void derivarItens(NotaDanfe& nota)
{
    for (ItemDanfe& i : nota.itens) derivarItem(i);
}

} // namespace lumidoc
