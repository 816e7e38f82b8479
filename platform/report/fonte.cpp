/*
 * Turns a layout's font names into fonts measured in twips and answers widths, line heights and
 * cuts from them. Each measurement passes through metricas, which on first use builds the font
 * with fonteQt, and that asks familiaInstalada for the family. Both the family choices and the
 * metrics are kept for the life of the process.
 */
#include "platform/report/fonte.h"

#include <QFontDatabase>
#include <QHash>
#include <memory>
#include <unordered_map>

namespace report {

namespace {

bool instalada(const QString& familia)
{
    return QFontDatabase::families().contains(familia, Qt::CaseInsensitive);
}

// Carries the same five fields that operator== compares, since fonts with equal keys share
// metrics: Arial 10 bold gives "Arial|10|N--".
QString chave(const Fonte& f)
{
    return f.nome + QLatin1Char('|') + QString::number(f.tamanho) + QLatin1Char('|')
           + QLatin1Char(f.negrito ? 'N' : '-') + QLatin1Char(f.italico ? 'I' : '-')
           + QLatin1Char(f.sublinhado ? 'S' : '-');
}

} // namespace

QString familiaInstalada(const QString& nome)
{
    static const QHash<QString, QStringList> gemeas = {
        {QStringLiteral("arial"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("ms sans serif"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("times new roman"), {QStringLiteral("Liberation Serif")}},
        {QStringLiteral("courier new"), {QStringLiteral("Liberation Mono")}},
        {QStringLiteral("arial narrow"),
         {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
          QStringLiteral("Liberation Sans")}},
    };
    static QHash<QString, QString> escolhidas; // the font list is costly to read per text
    if (const auto feita = escolhidas.constFind(nome); feita != escolhidas.constEnd())
        return *feita;
    const QString limpo = nome.trimmed();
    QString escolhida = limpo.isEmpty() ? QStringLiteral("Liberation Sans") : limpo;
    if (const auto it = gemeas.constFind(limpo.toLower()); it != gemeas.constEnd()) {
        // Stands when no twin is installed: Arial Narrow then becomes Liberation Sans.
        escolhida = it->last();
        for (const QString& candidata : *it)
            if (instalada(candidata)) {
                escolhida = candidata;
                break;
            }
    }
    // Kept under the untrimmed name, the one the lookup above uses.
    escolhidas.insert(nome, escolhida);
    return escolhida;
}

QFont fonteQt(const Fonte& fonte)
{
    QFont f(familiaInstalada(fonte.nome));
    // 10 points become 200; the floor of 1 is there because Qt rejects a pixel size of zero.
    f.setPixelSize(qMax(1, qRound(fonte.tamanho * 20.0)));
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
    f.setUnderline(fonte.sublinhado);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

const QFontMetricsF& metricas(const Fonte& fonte)
{
    static std::unordered_map<QString, std::unique_ptr<QFontMetricsF>> cache;
    // Runs of texts mostly share one font.
    static Fonte ultima;
    // Points at metrics owned by a unique_ptr in the cache, which stay in place when the map
    // grows.
    static const QFontMetricsF* ultimas = nullptr;
    if (ultimas && fonte == ultima)
        return *ultimas;
    const QString k = chave(fonte);
    auto it = cache.find(k);
    if (it == cache.end())
        it = cache.emplace(k, std::make_unique<QFontMetricsF>(fonteQt(fonte))).first;
    ultima = fonte;
    ultimas = it->second.get();
    return *ultimas;
}

double larguraTexto(const Fonte& fonte, const QString& texto)
{
    return metricas(fonte).horizontalAdvance(texto);
}

double alturaLinha(const Fonte& fonte)
{
    const QFontMetricsF& m = metricas(fonte);
    return m.ascent() + m.descent();
}

QString cortarTexto(const Fonte& fonte, const QString& texto, double largura)
{
    const QFontMetricsF& m = metricas(fonte);
    if (m.horizontalAdvance(texto) <= largura)
        return texto;
    // Binary search for the longest prefix that fits.
    qsizetype baixo = 0, alto = texto.size();
    while (baixo < alto) {
        // Rounded up so that the range shrinks each turn: with baixo 3 and alto 4, rounding down
        // would try 3 forever.
        const qsizetype meio = (baixo + alto + 1) / 2;
        if (m.horizontalAdvance(texto.left(meio)) <= largura)
            baixo = meio;
        else
            alto = meio - 1;
    }
    // Half a surrogate pair is no character, so the cut moves before it.
    if (baixo > 0 && texto.at(baixo - 1).isHighSurrogate())
        --baixo;
    return texto.left(baixo);
}

} // namespace report
