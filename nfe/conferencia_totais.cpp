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
    return sinal + QString::number(c / 100) + QLatin1Char(',') + QString::number(c % 100).rightJustified(2, QLatin1Char('0'));
}

// The item element that adds to a total, by its place in the det element; empty
// when it adds to none. A total takes what the item's groups carry, so an ICMS
// group without vBC (40, 60, the Simples groups but 900) adds nothing to vBC.
QString totalDoItem(const QStringList& caminho)
{
    const QString nome = caminho.last();
    const QString pai = caminho.value(caminho.size() - 2);
    const QString avo = caminho.value(caminho.size() - 3);
    static const QStringList prod = {QStringLiteral("vProd"), QStringLiteral("vFrete"), QStringLiteral("vSeg"), QStringLiteral("vDesc"),
                                     QStringLiteral("vOutro")};
    static const QStringList icms = {QStringLiteral("vBC"), QStringLiteral("vICMS"), QStringLiteral("vBCST"), QStringLiteral("vICMSDeson")};
    static const QStringList difal = {QStringLiteral("vFCPUFDest"), QStringLiteral("vICMSUFDest"), QStringLiteral("vICMSUFRemet")};
    if (pai == QLatin1String("prod") && prod.contains(nome)) return nome;
    if (avo == QLatin1String("ICMS") && icms.contains(nome)) return nome;
    if (avo == QLatin1String("ICMS") && nome == QLatin1String("vICMSST")) return QStringLiteral("vST");
    if (pai == QLatin1String("IPITrib") && nome == QLatin1String("vIPI")) return nome;
    if (pai == QLatin1String("II") && nome == QLatin1String("vII")) return nome;
    if (avo == QLatin1String("PIS") && nome == QLatin1String("vPIS")) return nome;
    if (avo == QLatin1String("COFINS") && nome == QLatin1String("vCOFINS")) return nome;
    if (pai == QLatin1String("ICMSUFDest") && difal.contains(nome)) return nome;
    return {};
}

} // namespace

QString mfConferirTotaisNFe(const QByteArray& xml)
{
    QHash<QString, qint64> itens, total;
    QStringList caminho;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            caminho << r.name().toString();
            if (!caminho.contains(QLatin1String("det")) && caminho.value(caminho.size() - 2) != QLatin1String("ICMSTot")) continue;
            if (caminho.size() < 2) continue;
            // Only leaf values count: read the text and close the element here.
            const QString nome = caminho.last();
            const bool noItem = caminho.contains(QLatin1String("det"));
            const QString chave = noItem ? totalDoItem(caminho) : nome;
            if (chave.isEmpty()) continue;
            const QString valor = r.readElementText(QXmlStreamReader::SkipChildElements);
            caminho.removeLast();
            (noItem ? itens[chave] : total[chave]) += centavos(valor);
        } else if (t == QXmlStreamReader::EndElement) {
            caminho.removeLast();
        }
    }
    if (r.hasError()) return QStringLiteral("O XML da NF-e não pôde ser lido para conferir os totais: ") + r.errorString();

    QStringList diferencas;
    for (const char* campo : {"vBC", "vICMS", "vICMSDeson", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet", "vBCST", "vST", "vProd",
                              "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS", "vCOFINS", "vOutro"}) {
        const QString c = QLatin1String(campo);
        if (total.value(c) != itens.value(c))
            diferencas << QStringLiteral("%1 %2 (soma dos itens %3)").arg(c, reais(total.value(c)), reais(itens.value(c)));
    }
    // vNF = vProd - vDesc - vICMSDeson + vST + vFrete + vSeg + vOutro + vII + vIPI
    const auto v = [&](const char* c) { return total.value(QLatin1String(c)); };
    const qint64 formula = v("vProd") - v("vDesc") - v("vICMSDeson") + v("vST") + v("vFrete") + v("vSeg") + v("vOutro") + v("vII") + v("vIPI");
    if (v("vNF") != formula)
        diferencas << QStringLiteral("vNF %1 (produtos - desconto - ICMS desonerado + ST + frete + seguro + outras + II + IPI = %2)")
                          .arg(reais(v("vNF")), reais(formula));
    if (diferencas.isEmpty()) return {};
    return QStringLiteral("Os totais da transação não conferem com os seus itens; grave a transação novamente para atualizá-los. ")
           + diferencas.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace nfe
