/*
 * Turns an NF-e into a small tree of names and texts, runs a fixed series of checks on it and
 * returns one line of text for each violation. The header fields, the key and the documents are
 * checked first. Then the items are checked one by one while their values are added up in whole
 * cents, and last the written totals are compared with those sums. The checks name a rule by its
 * code, and the table of rules supplies the description for the message. The check-digit functions
 * also stand alone, and the gtest wrapper succeeds when the list of violations is empty.
 */
#include "nfe/tests/regras_autoridade.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>

namespace nfe::teste {

namespace {

// A small tree of the document: element names (no namespace) and leaf texts.
struct No {
    QString nome, texto;
    // Parents own their children, so a raw pointer handed out by the search methods is good as
    // long as the root is held.
    QList<std::shared_ptr<No>> filhos;

    // Looks at direct children alone; of several with the same name the first in the document
    // wins.
    const No* filho(const QString& n) const
    {
        for (const auto& f : filhos)
            if (f->nome == n) return f.get();
        return nullptr;
    }
    // The first element of that name below this one, at any depth.
    const No* abaixo(const QString& n) const
    {
        // A child is tested before its own subtree, and that subtree before the next sibling, so
        // the match is the first in document order.
        for (const auto& f : filhos) {
            if (f->nome == n) return f.get();
            if (const No* r = f->abaixo(n)) return r;
        }
        return nullptr;
    }
    // Follows a path of direct children such as IPI/IPITrib/vIPI. A missing step makes n null for
    // the rest of the walk, and the result is then an empty string, the same as for an empty
    // element; tem tells the two apart.
    QString valor(const QString& caminho) const
    {
        const No* n = this;
        for (const QString& parte : caminho.split(QLatin1Char('/'))) {
            n = n ? n->filho(parte) : nullptr;
        }
        return n ? n->texto.trimmed() : QString();
    }
    bool tem(const QString& caminho) const
    {
        const No* n = this;
        for (const QString& parte : caminho.split(QLatin1Char('/'))) n = n ? n->filho(parte) : nullptr;
        return n != nullptr;
    }
};

std::shared_ptr<No> lerArvore(const QByteArray& xml, QString& erro)
{
    auto raiz = std::make_shared<No>();
    // The root is a nameless node above the document element, which lets abaixo find infNFe even
    // when it is the outermost element. The stack holds the open elements, innermost last, and
    // owns none of them.
    QList<No*> pilha{raiz.get()};
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto n = std::make_shared<No>();
            n->nome = r.name().toString();
            pilha.last()->filhos << n;
            // The parent has taken the shared pointer by now, so the raw one on the stack outlives
            // the local n.
            pilha << n.get();
            break;
        }
        case QXmlStreamReader::Characters: pilha.last()->texto += r.text(); break;
        case QXmlStreamReader::EndElement: pilha.removeLast(); break;
        default: break;
        }
    }
    // After a parse error the tree is incomplete, so the caller has to look at erro before using
    // it.
    if (r.hasError()) erro = r.errorString();
    return raiz;
}

// Rounding is needed because a decimal times 100 may fall just short: 0.29 gives 28.999... and
// must count as 29. Missing or non-numeric text converts to 0. Whole cents allow sums to be
// compared exactly.
qint64 centavos(const QString& v) { return std::llround(v.toDouble() * 100.0); }
QString reais(qint64 c) { return QString::number(c / 100.0, 'f', 2); }

// Callers compare the result with the input: they are equal when the input holds nothing but
// digits.
QString digitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

// Weights run from the rightmost digit, 2 up to pesoMaximo and then from 2 again. For 112223330001
// with maximum 9 the sum is 102, the remainder 3 and the digit 11 - 3 = 8.
int modulo11(const QString& d, int pesoMaximo)
{
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        soma += d[i].digitValue() * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return resto < 2 ? 0 : 11 - resto;
}

// The ICMS group of an item (ICMS00, ICMSSN102 ...), or nullptr.
const No* grupoICMS(const No& det)
{
    // The name must match exactly, so ICMSUFDest is not taken for ICMS. The variant group is the
    // first child of ICMS.
    const No* icms = det.abaixo(QStringLiteral("ICMS"));
    return icms && !icms->filhos.isEmpty() ? icms->filhos.first().get() : nullptr;
}

} // namespace

const QList<RegraAutoridade>& regrasAutoridade()
{
    // Built once, on the first call, so the returned reference stays valid. Entries are looked up
    // by code; the order of the reported violations comes from the order of the checks, not from
    // this list.
    static const QList<RegraAutoridade> regras = {
        {"502", "Chave de Acesso difere da concatenação dos campos correspondentes"},
        {"236", "Chave de Acesso com dígito verificador inválido"},
        {"703", "Data-Hora de Emissão com fuso inválido ou posterior ao horário de recebimento"},
        {"271", "Código Município do Fato Gerador: difere da UF do emitente"},
        {"207", "CNPJ do emitente inválido"},
        {"208", "CNPJ do destinatário inválido"},
        {"237", "CPF do destinatário inválido"},
        {"518", "CFOP de entrada para NF-e de saída"},
        {"519", "CFOP de saída para NF-e de entrada"},
        {"520", "CFOP de Operação com Exterior e UF destinatário difere de EX"},
        {"521", "CFOP de Operação Estadual e UF do emitente difere da UF do destinatário"},
        {"523", "CFOP não é de Operação Estadual e UF emitente igual a UF destinatário"},
        {"590", "Informado CST para emissor do Simples Nacional (CRT=1)"},
        {"591", "Informado CSOSN para emissor que não é do Simples Nacional (CRT diferente de 1)"},
        {"528", "Valor do ICMS difere do produto BC e Alíquota"},
        {"629", "Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade Comercial"},
        {"531", "Total da BC ICMS difere do somatório dos itens"},
        {"532", "Total do ICMS difere do somatório dos itens"},
        {"533", "Total da BC ICMS-ST difere do somatório dos itens"},
        {"534", "Total do ICMS-ST difere do somatório dos itens"},
        {"564", "Total do Produto / Serviço difere do somatório dos itens"},
        {"535", "Total do Frete difere do somatório dos itens"},
        {"536", "Total do Seguro difere do somatório dos itens"},
        {"537", "Total do Desconto difere do somatório dos itens"},
        {"538", "Total do IPI difere do somatório dos itens"},
        {"601", "Total do II difere do somatório dos itens"},
        {"602", "Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
        {"603", "Total do COFINS difere do somatório dos itens sujeitos ao ICMS"},
        {"604", "Total do vOutro difere do somatório dos itens"},
        {"795", "Total do ICMS desonerado difere do somatório dos itens"},
        {"610", "Total da NF difere do somatório dos Valores compõe o valor Total da NF"},
        {"694", "Não informado o grupo de ICMS para a UF de destino"},
        {"695", "Informado indevidamente o grupo de ICMS para a UF de destino"},
        {"696", "Operação com não contribuinte deve indicar operação com consumidor final"},
        // The manual's number for these three totals was not at hand: cited by the technical note.
        {"NT 2015.003", "Totais do ICMS da UF de destino (vFCPUFDest, vICMSUFDest, vICMSUFRemet) diferem do somatório dos itens"},
        {"611", "cEAN inválido"},
        {"612", "cEANTrib inválido"},
    };
    return regras;
}

bool cnpjValido(const QString& cnpj)
{
    // The length is tested first because the digits at 12 and 13 are read below. The second check
    // digit covers the first one too, hence 12 and then 13 digits.
    if (cnpj.size() != 14 || digitos(cnpj) != cnpj) return false;
    return modulo11(cnpj.left(12), 9) == cnpj[12].digitValue() && modulo11(cnpj.left(13), 9) == cnpj[13].digitValue();
}

bool cpfValido(const QString& cpf)
{
    // Repeated digits need their own test because they satisfy the arithmetic: for 11111111111 the
    // first sum is 54, and 540 % 11 is 1, the digit itself. cpf[0] is read after the length has
    // been confirmed.
    if (cpf.size() != 11 || digitos(cpf) != cpf || cpf == QString(11, cpf[0])) return false;
    // Weights fall from n + 1 to 2. For 123456789 the sum is 210, 2100 % 11 is 10, and the last %
    // 10 turns that into the digit 0.
    const auto dv = [&](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i) soma += cpf[i].digitValue() * (n + 1 - i);
        return soma * 10 % 11 % 10;
    };
    return dv(9) == cpf[9].digitValue() && dv(10) == cpf[10].digitValue();
}

bool gtinValido(const QString& gtin)
{
    if (!QList<qsizetype>{8, 12, 13, 14}.contains(gtin.size()) || digitos(gtin) != gtin) return false;
    int soma = 0;
    // Weights 3 and 1 alternate from the digit beside the check digit leftwards, so one loop
    // serves all four lengths. For 7891234567895 the sum is 135 and the digit 5.
    for (qsizetype i = gtin.size() - 2, peso = 3; i >= 0; --i, peso = peso == 3 ? 1 : 3) soma += gtin[i].digitValue() * int(peso);
    // The outer % 10 covers a sum that is a multiple of ten, where 10 - 0 would not be a digit.
    return (10 - soma % 10) % 10 == gtin.back().digitValue();
}

QStringList violacoesRegrasAutoridade(const QByteArray& xml)
{
    QString erro;
    const std::shared_ptr<No> arvore = lerArvore(xml, erro);
    // Without a readable document and an infNFe no rule can be applied, so these two results stand
    // alone and carry no rule code.
    if (!erro.isEmpty()) return {QStringLiteral("XML ilegível: ") + erro};
    const No* inf = arvore->abaixo(QStringLiteral("infNFe"));
    if (!inf) return {QStringLiteral("sem infNFe")};
    QStringList v;
    // Adds one violation per call, so a rule broken by two items appears twice. A code that is not
    // in the table is still reported, without a description.
    const auto falha = [&](const char* codigo, const QString& achado) {
        for (const RegraAutoridade& r : regrasAutoridade())
            if (qstrcmp(r.codigo, codigo) == 0) {
                v << QStringLiteral("%1 - %2: %3").arg(QLatin1String(codigo), QString::fromUtf8(r.descricao), achado);
                return;
            }
        v << QLatin1String(codigo) + QStringLiteral(": ") + achado;
    };
    const No& ide = *inf->filho(QStringLiteral("ide"));
    // Either group may be absent; the uses below test the pointer first.
    const No* emitente = inf->filho(QStringLiteral("emit"));
    const No* dest = inf->filho(QStringLiteral("dest"));
    QString id;
    {
        // The Id attribute is not kept in the tree: read it again.
        QXmlStreamReader r(xml);
        // Stops at the first infNFe, the same one abaixo found, so in a batch the Id and the
        // fields belong to the same document.
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("infNFe")) {
                id = r.attributes().value(QStringLiteral("Id")).toString();
                break;
            }
    }

    // The key against its fields and its check digit.
    const QString chave = id.mid(3);
    const QString dhEmi = ide.valor(QStringLiteral("dhEmi"));
    // The parts add up to 44 digits: state 2, year and month 4, CNPJ 14, model 2, series 3, number
    // 9, emission type 1, code 8, check digit 1. A dhEmi starting 2024-03 gives 2403. The check
    // digit is the one written in cDV, so this comparison does not prove it right; the 236 test
    // computes it.
    const QString esperada = ide.valor(QStringLiteral("cUF")) + dhEmi.mid(2, 2) + dhEmi.mid(5, 2)
                             + (emitente ? emitente->valor(QStringLiteral("CNPJ")) : QString()).rightJustified(14, QLatin1Char('0'))
                             + ide.valor(QStringLiteral("mod")) + ide.valor(QStringLiteral("serie")).rightJustified(3, QLatin1Char('0'))
                             + ide.valor(QStringLiteral("nNF")).rightJustified(9, QLatin1Char('0')) + ide.valor(QStringLiteral("tpEmis"))
                             + ide.valor(QStringLiteral("cNF")) + ide.valor(QStringLiteral("cDV"));
    if (!id.startsWith(QLatin1String("NFe")) || chave != esperada) falha("502", QStringLiteral("chave %1, campos %2").arg(chave, esperada));
    // The length test comes first because the last digit is read by index.
    if (chave.size() != 44 || digitos(chave) != chave || modulo11(chave.left(43), 9) != chave[43].digitValue())
        falha("236", chave);

    // dhEmi with a Brazilian offset, not in the future.
    const QDateTime emissao = QDateTime::fromString(dhEmi, Qt::ISODate);
    const QString fuso = dhEmi.right(6);
    static const QStringList fusos = {QStringLiteral("-02:00"), QStringLiteral("-03:00"), QStringLiteral("-04:00"), QStringLiteral("-05:00")};
    // The times are compared as instants, whatever their offsets. A lead of up to 300 seconds over
    // this machine's clock is accepted.
    if (!emissao.isValid() || !fusos.contains(fuso) || emissao > QDateTime::currentDateTimeUtc().addSecs(300))
        falha("703", dhEmi);

    // The place of the taxable event lies in the issuer's state.
    if (ide.valor(QStringLiteral("cMunFG")).left(2) != ide.valor(QStringLiteral("cUF")))
        falha("271", ide.valor(QStringLiteral("cMunFG")));

    // Documents.
    if (emitente && emitente->tem(QStringLiteral("CNPJ")) && !cnpjValido(emitente->valor(QStringLiteral("CNPJ"))))
        falha("207", emitente->valor(QStringLiteral("CNPJ")));
    // An empty CNPJ element is accepted for the recipient, while for the issuer it counts as
    // invalid.
    if (dest && dest->tem(QStringLiteral("CNPJ")) && !dest->valor(QStringLiteral("CNPJ")).isEmpty()
        && !cnpjValido(dest->valor(QStringLiteral("CNPJ"))))
        falha("208", dest->valor(QStringLiteral("CNPJ")));
    if (dest && dest->tem(QStringLiteral("CPF")) && !cpfValido(dest->valor(QStringLiteral("CPF"))))
        falha("237", dest->valor(QStringLiteral("CPF")));

    const QString tpNF = ide.valor(QStringLiteral("tpNF"));
    const QString idDest = ide.valor(QStringLiteral("idDest"));
    const QString indFinal = ide.valor(QStringLiteral("indFinal"));
    // With no recipient this is empty, so neither the destination-state groups nor rule 696 are
    // demanded.
    const QString indIEDest = dest ? dest->valor(QStringLiteral("indIEDest")) : QString();
    const QString crt = emitente ? emitente->valor(QStringLiteral("CRT")) : QString();
    // Cents summed over the items, keyed by the field name in ICMSTot, which is not always the
    // item's own name.
    QHash<QString, qint64> somas;
    bool algumDifal = false, todosDifal = true;
    int item = 0;
    for (const auto& f : inf->filhos) {
        if (f->nome != QLatin1String("det")) continue;
        const No& det = *f;
        ++item;
        const No* prod = det.filho(QStringLiteral("prod"));
        const No* imposto = det.filho(QStringLiteral("imposto"));
        // The item was already counted, so later messages keep the right position, but it adds
        // nothing to the sums or to the two flags.
        if (!prod || !imposto) continue;
        const QString cfop = prod->valor(QStringLiteral("CFOP"));
        // An empty CFOP yields a null character, which belongs to none of the digit sets and so
        // falls into group 3.
        const QChar d = cfop.isEmpty() ? QChar() : cfop[0];
        if (tpNF == QLatin1String("1") && QStringLiteral("123").contains(d)) falha("518", QStringLiteral("item %1 CFOP %2").arg(item).arg(cfop));
        if (tpNF == QLatin1String("0") && QStringLiteral("567").contains(d)) falha("519", QStringLiteral("item %1 CFOP %2").arg(item).arg(cfop));
        // Puts the CFOP on the scale of idDest, which stands in for comparing the two states. CFOP
        // 5102 with idDest 2 gives 521, 6102 with idDest 1 gives 523, and 6102 with idDest 3 gives
        // 520.
        const QString grupoLocal = QStringLiteral("15").contains(d) ? QStringLiteral("1") : QStringLiteral("26").contains(d) ? QStringLiteral("2")
                                                                                                                            : QStringLiteral("3");
        // CFOP 1/5 internal, 2/6 interstate, 3/7 abroad: as idDest says.
        if (grupoLocal != idDest)
            falha(grupoLocal == QLatin1String("1") ? "521" : grupoLocal == QLatin1String("3") || idDest == QLatin1String("3") ? "520" : "523",
                  QStringLiteral("item %1 CFOP %2 com idDest %3").arg(item).arg(cfop, idDest));

        const No* icms = grupoICMS(det);
        if (icms) {
            const bool simples = icms->nome.startsWith(QLatin1String("ICMSSN"));
            if (crt == QLatin1String("1") && !simples) falha("590", QStringLiteral("item %1 %2").arg(item).arg(icms->nome));
            // CRT 2 falls here as well: it must use a CST, like the normal regime.
            if (crt != QLatin1String("1") && simples) falha("591", QStringLiteral("item %1 %2 com CRT %3").arg(item).arg(icms->nome, crt));
            // Groups lacking one of the three values have no product to check. ICMS51 is the
            // deferral group, where vICMS may be lower than base times rate.
            if (icms->tem(QStringLiteral("vBC")) && icms->tem(QStringLiteral("pICMS")) && icms->tem(QStringLiteral("vICMS"))
                && icms->nome != QLatin1String("ICMS51")) {
                const double calculado = icms->valor(QStringLiteral("vBC")).toDouble() * icms->valor(QStringLiteral("pICMS")).toDouble() / 100.0;
                // One cent of rounding is allowed either way; the 1e-9 keeps binary error from
                // refusing a difference of exactly one cent. Against 900.00, 900.01 passes and
                // 900.02 fails.
                if (std::abs(calculado - icms->valor(QStringLiteral("vICMS")).toDouble()) > 0.01 + 1e-9)
                    falha("528", QStringLiteral("item %1 vICMS %2, vBC × pICMS %3").arg(item).arg(icms->valor(QStringLiteral("vICMS"))).arg(calculado, 0, 'f', 2));
            }
            for (const char* c : {"vBC", "vICMS", "vBCST", "vICMSDeson"})
                if (icms->tem(QLatin1String(c))) somas[QLatin1String(c)] += centavos(icms->valor(QLatin1String(c)));
            // The item calls it vICMSST and the total vST, so it is stored under the total's name.
            if (icms->tem(QStringLiteral("vICMSST"))) somas[QStringLiteral("vST")] += centavos(icms->valor(QStringLiteral("vICMSST")));
        }
        const double produto = prod->valor(QStringLiteral("qCom")).toDouble() * prod->valor(QStringLiteral("vUnCom")).toDouble();
        if (std::abs(produto - prod->valor(QStringLiteral("vProd")).toDouble()) > 0.01 + 1e-9)
            falha("629", QStringLiteral("item %1 vProd %2, qCom × vUnCom %3").arg(item).arg(prod->valor(QStringLiteral("vProd"))).arg(produto, 0, 'f', 2));
        for (const char* c : {"vProd", "vFrete", "vSeg", "vDesc", "vOutro"}) somas[QLatin1String(c)] += centavos(prod->valor(QLatin1String(c)));
        // An IPI group without IPITrib adds 0.
        somas[QStringLiteral("vIPI")] += centavos(imposto->valor(QStringLiteral("IPI/IPITrib/vIPI")));
        somas[QStringLiteral("vII")] += centavos(imposto->valor(QStringLiteral("II/vII")));
        for (const char* g : {"PIS", "COFINS"}) {
            const No* grupo = imposto->filho(QLatin1String(g));
            // The value sits in the first child, whose name varies with the tax situation, so it
            // is reached by position.
            if (grupo && !grupo->filhos.isEmpty())
                somas[QStringLiteral("v") + QLatin1String(g)] += centavos(grupo->filhos.first()->valor(QStringLiteral("v") + QLatin1String(g)));
        }
        const No* difal = imposto->filho(QStringLiteral("ICMSUFDest"));
        algumDifal |= difal != nullptr;
        // One item without the group clears this for the whole document, while one item with it
        // sets algumDifal.
        todosDifal &= difal != nullptr;
        if (difal)
            for (const char* c : {"vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"}) somas[QLatin1String(c)] += centavos(difal->valor(QLatin1String(c)));

        for (const char* campo : {"cEAN", "cEANTrib"}) {
            const QString gtin = prod->valor(QLatin1String(campo));
            if (!gtin.isEmpty() && !gtinValido(gtin)) falha(qstrcmp(campo, "cEAN") == 0 ? "611" : "612", QStringLiteral("item %1 %2").arg(item).arg(gtin));
        }
    }

    // The totals: each the sum of its items as written, vNF by its formula.
    const No* tot = inf->abaixo(QStringLiteral("ICMSTot"));
    // Without an ICMSTot group each total reads as 0, so nonzero item sums are reported as
    // differences.
    const auto total = [&](const char* c) { return tot ? centavos(tot->valor(QLatin1String(c))) : 0; };
    const std::pair<const char*, const char*> regrasSoma[] = {
        {"vBC", "531"},  {"vICMS", "532"}, {"vBCST", "533"}, {"vST", "534"},  {"vProd", "564"},    {"vFrete", "535"},      {"vSeg", "536"},
        {"vDesc", "537"}, {"vIPI", "538"}, {"vII", "601"},   {"vPIS", "602"}, {"vCOFINS", "603"}, {"vOutro", "604"}, {"vICMSDeson", "795"},
        {"vFCPUFDest", "NT 2015.003"}, {"vICMSUFDest", "NT 2015.003"}, {"vICMSUFRemet", "NT 2015.003"}};
    // Both sides are whole cents, so there is no tolerance here.
    for (const auto& [campo, codigo] : regrasSoma)
        if (total(campo) != somas.value(QLatin1String(campo)))
            falha(codigo, QStringLiteral("%1 %2, soma dos itens %3").arg(QLatin1String(campo), reais(total(campo)), reais(somas.value(QLatin1String(campo)))));
    // Uses the totals as written, not the item sums, so a wrong vST breaks both 534 and 610.
    // Products 10000.00, freight 80.00, insurance 20.00 and ST 1838.20 make 11938.20; vICMS is
    // already inside the price and is not added.
    const qint64 vNF = total("vProd") - total("vDesc") - total("vICMSDeson") + total("vST") + total("vFrete") + total("vSeg") + total("vOutro")
                       + total("vII") + total("vIPI");
    if (total("vNF") != vNF) falha("610", QStringLiteral("vNF %1, pela fórmula %2").arg(reais(total("vNF")), reais(vNF)));

    // The destination state's share: exactly in an interstate sale to a non-taxpayer final consumer.
    const bool exigeDifal = idDest == QLatin1String("2") && indFinal == QLatin1String("1") && indIEDest == QLatin1String("9");
    if (exigeDifal && !todosDifal) falha("694", QStringLiteral("idDest 2, indFinal 1, indIEDest 9"));
    if (!exigeDifal && algumDifal) falha("695", QStringLiteral("idDest %1, indFinal %2, indIEDest %3").arg(idDest, indFinal, indIEDest));
    // Independent of the two tests above: an interstate document with groups, indIEDest 9 and
    // indFinal 0 gets both 695 and 696.
    if (indIEDest == QLatin1String("9") && idDest != QLatin1String("3") && indFinal != QLatin1String("1"))
        falha("696", QStringLiteral("indIEDest 9 com indFinal %1").arg(indFinal));
    return v;
}

::testing::AssertionResult cumpreRegrasAutoridade(const QByteArray& xml)
{
    const QStringList v = violacoesRegrasAutoridade(xml);
    if (v.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << v.join(QLatin1Char('\n')).toStdString();
}

} // namespace nfe::teste
