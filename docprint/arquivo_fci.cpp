/*
 * Builds the FCI text from a declarant and a list of goods and stores it on disk. registrosFci
 * lays out the records with their counts, arquivoFci turns them into bytes, and gravarArquivoFci
 * takes those bytes and replaces the target in one step. Building touches no file, so the content
 * is complete in memory before the disk is involved. The closing counts are written as literals or
 * as the number of goods plus a constant, so adding a record to a block means changing them too.
 */
#include "docprint/arquivo_fci.h"

#include "platform/numeros/decimal.h"

#include <QSaveFile>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace lumidoc {

const QString ksTextoUtf8Fci =
    QStringLiteral("Texto em caracteres UTF-8: (dígrafo BR)'ção',(dígrafo espanhol-enhe)'ñ',(trema)'Ü',"
                   "(ordinais)'ªº',(ligamento s+z alemão)'ß'.");

QString numeroFci(double pdValor)
{
    // The sign travels apart from the digits, so it has to be put back in front: -2.5 gives
    // "-2,50".
    const numeros::DecimalArredondado d = numeros::decompor(pdValor, 2);
    return (d.negativo ? QStringLiteral("-") : QString()) + d.inteira + QLatin1Char(',') + d.fracao;
}

QList<QString> registrosFci(const DeclaranteFci& d, const QList<BemFci>& pBens)
{
    // A separator or a line break inside a text would shift the fields or start a record.
    const auto juntar = [](QStringList campos) {
        // Only a field holding one of these characters is rewritten; simplified() then also
        // collapses its runs of spaces. "Porca | M8" becomes "Porca M8", still one field.
        for (QString& c : campos)
            if (c.contains(QLatin1Char('|')) || c.contains(QLatin1Char('\r')) || c.contains(QLatin1Char('\n')))
                c = c.replace(QLatin1Char('|'), QLatin1Char(' ')).simplified();
        return campos.join(QLatin1Char('|'));
    };
    QList<QString> r;
    if (d.comIdentificacao)
        r << juntar({QStringLiteral("0000"), d.cnpj.trimmed(), d.nome.trimmed(), QStringLiteral("1.0")});
    r << QStringLiteral("0001|") + ksTextoUtf8Fci;
    if (d.comEndereco)
        r << juntar({QStringLiteral("0010"), d.cnpj.trimmed(), d.nome.trimmed(), d.inscricaoEstadual.trimmed(),
                     d.endereco.trimmed(), d.cep.trimmed(), d.municipio.trimmed(), d.uf.trimmed()});
    // Block 0 counts 0000, 0001, 0010 and this record itself.
    r << QStringLiteral("0990|4");
    r << QStringLiteral("5001");
    for (const BemFci& b : pBens)
        r << juntar({QStringLiteral("5020"), b.descricao.trimmed(), b.ncm.trimmed(), b.codigo.trimmed(),
                     b.gtin.trimmed(), b.unidade.trimmed(), numeroFci(b.valorSaida), numeroFci(b.parcelaImportada),
                     numeroFci(b.conteudoImportacao)});
    const qsizetype n = pBens.size();
    // The goods plus 5001 and this record: three goods give 5.
    r << QStringLiteral("5990|%1").arg(n + 2);
    r << QStringLiteral("9001");
    r << QStringLiteral("9900|0000|1") << QStringLiteral("9900|0010|1") << QStringLiteral("9900|5020|%1").arg(n);
    // Counts 9001, the three 9900 records and itself; 9999 is left to the file total.
    r << QStringLiteral("9990|5");
    // With both optional records present, 4 from block 0, n + 2 from block 5 and 6 from 9001 to
    // 9999: three goods give 15.
    r << QStringLiteral("9999|%1").arg(n + 12);
    return r;
}

QByteArray arquivoFci(const DeclaranteFci& pDeclarante, const QList<BemFci>& pBens)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& registro : registrosFci(pDeclarante, pBens)) bytes += registro.toUtf8() + "\r\n";
    return bytes;
}

std::optional<QString> gravarArquivoFci(const QString& psCaminho, const QByteArray& pConteudo)
{
    // QSaveFile writes to a temporary file and renames it over the target in commit(); leaving
    // without a commit keeps the old file as it was.
    QSaveFile arquivo(psCaminho);
    if (!arquivo.open(QIODevice::WriteOnly)) return arquivo.errorString();
    // It names the declarant: readable by its owner alone, from before its first byte.
    if (::fchmod(arquivo.handle(), S_IRUSR | S_IWUSR) != 0) {
        arquivo.cancelWriting();
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    // A short count is a failure as well as -1; committing then would put a truncated file in
    // place.
    if (arquivo.write(pConteudo) != pConteudo.size()) {
        // Read before cancelling, so the text is the write's own reason.
        const QString erro = arquivo.errorString();
        arquivo.cancelWriting();
        return erro;
    }
    // Buffered bytes may reach the disk only here, so a full disk can first show up at this point.
    if (!arquivo.commit()) return arquivo.errorString();
    return std::nullopt;
}

} // namespace lumidoc
