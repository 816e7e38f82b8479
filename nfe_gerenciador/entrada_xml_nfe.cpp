#include "nfe_gerenciador/entrada_xml_nfe.h"

#include "common/formatacao.h"
#include "nfe/texto_xml.h"
#include "platform/nfe/xml_seguro.h"

#include <QDate>

namespace nfegerenciador {

QString XmlEntrada::valor(const QString& rotulo) const
{
    for (const auto& [nome, texto] : valores)
        if (nome == rotulo) return texto;
    return {};
}

QString textoRegimeTributario(const QString& psCRT)
{
    const QString c = psCRT.trimmed();
    if (c == QLatin1String("1")) return QStringLiteral("Simples Nacional");
    if (c == QLatin1String("2")) return QStringLiteral("Simples Nacional, excesso sublimite de receita bruta;");
    if (c == QLatin1String("3")) return QStringLiteral("Regime Normal (LR ou LP)");
    return {};
}

XmlEntrada mfLerXmlEntrada(const QString& psArquivo)
{
    XmlEntrada x;
    const QString arquivo = psArquivo.trimmed();
    // Judged once, whole: a file that is too big, not well-formed or declares a DTD shows nothing.
    const nfeservice::DocumentoXml doc = nfeservice::lerArquivoXmlSeguro(arquivo, &x.erro);
    if (!doc) {
        if (x.erro.isEmpty()) x.erro = QStringLiteral("O arquivo XML não pôde ser lido.");
        return x;
    }
    const auto ler = [&](const char* caminho) {
        return gfObterValorTagXML(doc.get(), QLatin1String(caminho)).trimmed();
    };
    const auto data = [](const QString& t) {
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    x.valores.append({QStringLiteral("pandEmi"), data(ler("ide//dEmi"))});
    x.valores.append({QStringLiteral("pandSaiEnt"), data(ler("ide//dSaiEnt"))});
    const std::pair<const char*, const char*> emitente[] =
        {{"panCNPJ", "emit//CNPJ"},   {"panIE", "emit//IE"},       {"panIM", "emit//IM"},
         {"panxNome", "emit//xNome"}, {"panxFant", "emit//xFant"}, {"panxLgr", "emit//xLgr"},
         {"pannro", "emit//nro"},     {"panxCpl", "emit//xCpl"},   {"panxBairro", "emit//xBairro"},
         {"panCEP", "emit//CEP"},     {"pancMun", "emit//cMun"},   {"panxMun", "emit//xMun"},
         {"panUF", "emit//UF"},       {"panxPais", "emit//xPais"}, {"pancPais", "emit//cPais"}};
    for (const auto& [rotulo, caminho] : emitente) x.valores.append({QLatin1String(rotulo), ler(caminho)});
    const QString fone = ler("emit//fone");
    x.valores.append({QStringLiteral("panDD"), fone.left(2)});
    x.valores.append({QStringLiteral("panfone"), fone.mid(2, 9)});
    const QString crt = ler("emit//CRT");
    x.valores.append({QStringLiteral("panCRT"), crt});
    const QString regime = textoRegimeTributario(crt);
    if (!regime.isEmpty()) x.valores.append({QStringLiteral("panRegime"), regime});
    const std::pair<const char*, const char*> totais[] =
        {{"panvIPI", "total//vIPI"},     {"panvBC", "total//vBC"},   {"panvICMS", "total//vICMS"},
         {"panvBCST", "total//vBCST"},   {"panvST", "total//vST"},   {"panvProd", "total//vProd"},
         {"panvFrete", "total//vFrete"}, {"panvSeg", "total//vSeg"}, {"panvDesc", "total//vDesc"},
         {"panvII", "total//vII"},       {"panvPIS", "total//vPIS"}, {"panvCOFINS", "total//vCOFINS"},
         {"panvOutro", "total//vOutro"}, {"panvNF", "total//vNF"}};
    for (const auto& [rotulo, caminho] : totais) {
        const QString t = ler(caminho);
        bool ok = false;
        const double v = t.toDouble(&ok); // the layout writes a decimal point
        x.valores.append({QLatin1String(rotulo), ok ? gfFormatarValor(v) : QString()});
    }
    return x;
}

} // namespace nfegerenciador
