#include "nfe/conferencia_totais.h"

#include "platform/nfe/xml_seguro.h"
#include "platform/numeros/decimal.h"

#include <QHash>
#include <QStringList>
#include <cmath>

#include <libxml/parser.h>

namespace nfe {

namespace {

qint64 centavos(const QString& valor)
{
    return std::llround(numeros::arredondar(valor.trimmed().toDouble(), 2) * 100.0);
}

QString reais(qint64 c)
{
    const QString sinal = c < 0 ? QStringLiteral("-") : QString();
    c = std::llabs(c);
    return sinal + QString::number(c / 100) + QLatin1Char(',')
           + QString::number(c % 100).rightJustified(2, QLatin1Char('0'));
}

// The elements whose place decides what an item value adds to.
enum class Grupo { Outro, det, prod, ICMS, IPITrib, II, PIS, COFINS, ICMSUFDest, ICMSTot };

Grupo grupo(QLatin1String nome)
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
QLatin1String totalDoItem(QLatin1String nome, Grupo pai, Grupo avo)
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

namespace {

// What the walk over the document keeps: the groups of the open elements, how many of
// them are det, and the text of the value being read.
struct Leitura {
    QHash<QString, qint64> itens, total;
    QList<Grupo> caminho;
    int dentroDeItem = 0;
    QString chave; // the total the open value adds to; empty when none is open
    bool valorDoItem = false;
    qsizetype nivelDoValor = 0;
    QByteArray valor;
    QString erro;
};

void abrir(void* dados, const xmlChar* nomeXml, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
           const xmlChar**)
{
    auto* l = static_cast<Leitura*>(dados);
    // Compared with the layout's names, all ASCII.
    const QLatin1String nome(reinterpret_cast<const char*>(nomeXml));
    const Grupo pai = l->caminho.isEmpty() ? Grupo::Outro : l->caminho.last();
    const Grupo avo = l->caminho.size() < 2 ? Grupo::Outro : l->caminho.at(l->caminho.size() - 2);
    const Grupo proprio = grupo(nome);
    l->caminho << proprio;
    if (proprio == Grupo::det) ++l->dentroDeItem;
    // Only leaf values count: the text of the element itself, not of its children.
    if (!l->chave.isEmpty() || l->caminho.size() < 2) return;
    const bool noItem = l->dentroDeItem > 0;
    if (!noItem && pai != Grupo::ICMSTot) return;
    l->chave =
        noItem ? QString(totalDoItem(nome, pai, avo)) : QString::fromUtf8(reinterpret_cast<const char*>(nomeXml));
    l->valorDoItem = noItem;
    l->nivelDoValor = l->caminho.size();
    l->valor.clear();
}

void texto(void* dados, const xmlChar* bytes, int tamanho)
{
    auto* l = static_cast<Leitura*>(dados);
    if (!l->chave.isEmpty() && l->caminho.size() == l->nivelDoValor)
        l->valor.append(reinterpret_cast<const char*>(bytes), tamanho);
}

void fechar(void* dados, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* l = static_cast<Leitura*>(dados);
    if (!l->chave.isEmpty() && l->caminho.size() == l->nivelDoValor) {
        (l->valorDoItem ? l->itens[l->chave] : l->total[l->chave]) += centavos(QString::fromUtf8(l->valor));
        l->chave.clear();
    }
    if (!l->caminho.isEmpty() && l->caminho.takeLast() == Grupo::det) --l->dentroDeItem;
}

void anotarErro(void* dados, xmlError* e)
{
    auto* l = static_cast<Leitura*>(dados);
    if (l->erro.isEmpty() && e && e->message)
        l->erro = QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed());
}

} // namespace

QString mfConferirTotaisNFe(const QByteArray& xml)
{
    // The document just written, walked by libxml2's SAX: no tree, no text per element.
    Leitura leitura;
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = abrir;
    sax.endElementNs = fechar;
    sax.characters = texto;
    sax.serror = anotarErro;
    if (nfeservice::analisarSaxSemCopia(xml, &sax, &leitura) != 0)
        return QStringLiteral("O XML da NF-e não pôde ser lido para conferir os totais: ")
               + (leitura.erro.isEmpty() ? QStringLiteral("XML inválido") : leitura.erro);
    const QHash<QString, qint64>& itens = leitura.itens;
    const QHash<QString, qint64>& total = leitura.total;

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
