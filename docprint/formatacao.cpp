/*
 * Turns raw XML text into printed text and amounts, and reads the pixel width of a JPEG.
 * FormatPhone, FormatCpfCnpj and FormatXmlDateTime return text they cannot interpret as it came,
 * while StrToCurrChecked throws. All check digits come from one modulus-11 helper. Nothing is kept
 * between calls.
 */
#include "docprint/formatacao.h"

#include "docprint/erro.h"

#include <QDate>
#include <QFile>

namespace lumidoc {

namespace {

QString soDigitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

// Accepts ASCII digits only, and empty text does not count as digits.
bool ehDigitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Weights run from 2 at the rightmost digit and restart at 2 after pesoMaximo; 0 lets them grow
// without limit. For "12" the sum is 2*2 + 1*3 = 7, giving 11 - 7 = 4. The base must hold only
// digits.
QChar digitoModulo11(const QString& base, int pesoMaximo)
{
    int soma = 0, peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        soma += (base.at(i).unicode() - '0') * peso;
        peso = (pesoMaximo > 0 && peso == pesoMaximo) ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return QChar(r < 2 ? '0' : char('0' + 11 - r));
}

} // namespace

// Empty text counts as 0; campo serves only to name the field in the error.
Moeda StrToCurrChecked(const QString& campo, const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    if (const std::optional<Moeda> v = lerMoeda(texto))
        return *v;
    throw ErroLumidoc(QStringLiteral("Falha na conversão para valor currency.\rCampo: ") + campo + QStringLiteral("\rvlString: ")
                      + texto + QStringLiteral("\rErro: '") + texto + QStringLiteral("' não é um valor numérico válido"));
}

// Expects eight bare digits: "01310100" becomes "01310-100".
QString FormatCep(const QString& texto)
{
    if (texto.isEmpty())
        return texto;
    return texto.mid(0, 2) + texto.mid(2, 3) + QLatin1Char('-') + texto.mid(5, 3);
}

QString FormatPhone(const QString& texto)
{
    const qsizetype n = texto.size();
    if (n == 7 || n == 8)
        return texto.left(n - 4) + QLatin1Char('-') + texto.right(4);
    // Takes the first two digits as the area code: "11987654321" becomes "(11) 98765-4321".
    if (n >= 9 && n <= 12) {
        const int fim = n == 12 ? 5 : 4;
        const QString comHifen = texto.left(n - fim) + QLatin1Char('-') + texto.right(fim);
        return QLatin1Char('(') + comHifen.left(2) + QStringLiteral(") ") + comHifen.mid(2);
    }
    return texto;
}

// The second digit is computed over the base plus the first: "123456789" gains 0, then 9. Twelve
// digits mean a CNPJ, whose weights stop at 9.
QString AppendCpfCnpjCheckDigits(const QString& base)
{
    const int pesoMaximo = base.size() == 12 ? 9 : 0;
    QString r = base;
    r += digitoModulo11(r, pesoMaximo);
    r += digitoModulo11(r, pesoMaximo);
    return r;
}

// Punctuates only when the check digits match.
QString FormatCpfCnpj(const QString& texto)
{
    const QString d = soDigitos(texto);
    if (d.size() == 11 && AppendCpfCnpjCheckDigits(d.left(9)) == d)
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    if (d.size() == 14 && AppendCpfCnpjCheckDigits(d.left(12)) == d)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    return texto;
}

// Returns the digit without the text, or "X" if the text is empty or not numeric.
QString AppendMod11Digit(const QString& texto)
{
    if (!ehDigitos(texto))
        return QStringLiteral("X");
    return QString(digitoModulo11(texto, 9));
}

// Uses the first ten characters, ignoring time and zone; an impossible date such as 2023-02-30
// comes back unchanged.
QString FormatXmlDateTime(const QString& texto)
{
    if (texto.isEmpty())
        return texto;
    const QString ano = texto.mid(0, 4), mes = texto.mid(5, 2), dia = texto.mid(8, 2);
    if (!ehDigitos(ano) || ano.size() != 4 || !ehDigitos(mes) || mes.size() != 2 || !ehDigitos(dia)
        || dia.size() != 2 || !QDate(ano.toInt(), mes.toInt(), dia.toInt()).isValid())
        return texto;
    return dia + QLatin1Char('/') + mes + QLatin1Char('/') + ano;
}

// Walks the JPEG segments up to a baseline or extended sequential frame header; any failure gives
// 0.
int ReadJpegWidth(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray b = f.readAll();
    // Past the end this yields -1, which ends the walk on truncated files.
    const auto byte = [&b](qsizetype i) { return i < b.size() ? int(quint8(b.at(i))) : -1; };
    const auto palavra = [&](qsizetype i) { return byte(i) < 0 || byte(i + 1) < 0 ? -1 : byte(i) << 8 | byte(i + 1); };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return 0;
    qsizetype i = 2;
    while (byte(i) == 0xFF) {
        int marcador = byte(++i);
        while (marcador == 0xFF)
            marcador = byte(++i);
        if (marcador < 0)
            return 0;
        ++i;
        if (marcador == 0xC0 || marcador == 0xC1) {
            // length (2), precision (1), height (2), width (2)
            const int largura = palavra(i + 5);
            return largura < 0 ? 0 : largura;
        }
        // These markers stand alone, with no length to skip.
        if (marcador == 0x01 || (marcador >= 0xD0 && marcador <= 0xD7))
            continue;
        // The length counts its own two bytes, so less than 2 is malformed or cut off.
        const int comprimento = palavra(i);
        if (comprimento < 2)
            return 0;
        i += comprimento;
    }
    return 0;
}

} // namespace lumidoc
