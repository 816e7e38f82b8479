#include "nfe/conferencia_totais.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>

namespace nfe {

namespace {

qint64 centavos(const QString& valor) { return std::llround(valor.trimmed().toDouble() * 100.0); }

QString reais(qint64 c)
{
    const QString sinal = c < 0 ? QStringLiteral("-") : QString();
    c = std::llabs(c);
    return sinal + QString::number(c / 100) + QLatin1Char(',')
           + QString::number(c % 100).rightJustified(2, QLatin1Char('0'));
}

// The elements whose place decides what an item value adds to.
enum class Grupo { Outro, det, prod, ICMS, IPITrib, II, PIS, COFINS, ICMSUFDest, ICMSTot };

Grupo grupo(QStringView nome)
{
    static const std::pair<QLatin1String, Grupo> grupos[] = {{QLatin1String("det"), Grupo::det},
                                                             {QLatin1String("prod"), Grupo::prod},
                                                             {QLatin1String("ICMS"), Grupo::ICMS},
                                                             {QLatin1String("IPITrib"), Grupo::IPITrib},
                                                             {QLatin1String("II"), Grupo::II},
                                                             {QLatin1String("PIS"), Grupo::PIS},
                                                             {QLatin1String("COFINS"), Grupo::COFINS},
                                                             {QLatin1String("ICMSUFDest"), Grupo::ICMSUFDest},
                                                             {QLatin1String("ICMSTot"), Grupo::ICMSTot}};
    for (const auto& [texto, g] : grupos)
        if (nome == texto) return g;
    return Grupo::Outro;
}

// The total an item element adds to, by its place in the det element; empty when it
// adds to none. A total takes what the item's groups carry, so an ICMS group without
// vBC (40, 60, the Simples groups but 900) adds nothing to vBC.
QLatin1String totalDoItem(QStringView nome, Grupo pai, Grupo avo)
{
    const auto um = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (nome == QLatin1String(n)) return QLatin1String(n);
        return QLatin1String();
    };
    QLatin1String achado;
    switch (pai) {
    case Grupo::prod: achado = um({"vProd", "vFrete", "vSeg", "vDesc", "vOutro"}); break;
    case Grupo::IPITrib: achado = um({"vIPI"}); break;
    case Grupo::II: achado = um({"vII"}); break;
    case Grupo::ICMSUFDest: achado = um({"vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"}); break;
    default: break;
    }
    if (!achado.isEmpty()) return achado;
    switch (avo) {
    case Grupo::ICMS:
        if (nome == QLatin1String("vICMSST")) return QLatin1String("vST");
        return um({"vBC", "vICMS", "vBCST", "vICMSDeson"});
    case Grupo::PIS: return um({"vPIS"});
    case Grupo::COFINS: return um({"vCOFINS"});
    default: return QLatin1String();
    }
}

} // namespace

QString mfConferirTotaisNFe(const QByteArray& xml)
{
    QHash<QString, qint64> itens, total;
    // The groups of the open elements, and how many of them are det.
    QList<Grupo> caminho;
    int dentroDeItem = 0;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const QStringView nome = r.name();
            const Grupo pai = caminho.isEmpty() ? Grupo::Outro : caminho.last();
            const Grupo avo = caminho.size() < 2 ? Grupo::Outro : caminho.at(caminho.size() - 2);
            const Grupo proprio = grupo(nome);
            caminho << proprio;
            if (proprio == Grupo::det) ++dentroDeItem;
            const bool noItem = dentroDeItem > 0;
            if (!noItem && pai != Grupo::ICMSTot) continue;
            if (caminho.size() < 2) continue;
            // Only leaf values count: read the text and close the element here.
            const QString chave = noItem ? QString(totalDoItem(nome, pai, avo)) : nome.toString();
            if (chave.isEmpty()) continue;
            const QString valor = r.readElementText(QXmlStreamReader::SkipChildElements);
            if (caminho.takeLast() == Grupo::det) --dentroDeItem;
            (noItem ? itens[chave] : total[chave]) += centavos(valor);
        } else if (t == QXmlStreamReader::EndElement) {
            if (!caminho.isEmpty() && caminho.takeLast() == Grupo::det) --dentroDeItem;
        }
    }
    if (r.hasError())
        return QStringLiteral("O XML da NF-e não pôde ser lido para conferir os totais: ") + r.errorString();

    QStringList diferencas;
    for (const char* campo : {"vBC", "vICMS", "vICMSDeson", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet", "vBCST", "vST",
                              "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS", "vCOFINS", "vOutro"}) {
        const QString c = QLatin1String(campo);
        if (total.value(c) != itens.value(c))
            diferencas
                << QStringLiteral("%1 %2 (soma dos itens %3)").arg(c, reais(total.value(c)), reais(itens.value(c)));
    }
    // vNF = vProd - vDesc - vICMSDeson + vST + vFrete + vSeg + vOutro + vII + vIPI
    const auto v = [&](const char* c) { return total.value(QLatin1String(c)); };
    const qint64 formula = v("vProd") - v("vDesc") - v("vICMSDeson") + v("vST") + v("vFrete") + v("vSeg") + v("vOutro")
                           + v("vII") + v("vIPI");
    if (v("vNF") != formula)
        diferencas
            << QStringLiteral(
                   "vNF %1 (produtos - desconto - ICMS desonerado + ST + frete + seguro + outras + II + IPI = %2)")
                   .arg(reais(v("vNF")), reais(formula));
    if (diferencas.isEmpty()) return {};
    return QStringLiteral(
               "Os totais da transação não conferem com os seus itens; grave a transação novamente para atualizá-los. ")
           + diferencas.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace nfe
