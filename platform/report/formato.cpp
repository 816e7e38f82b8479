/*
 * Formats numbers, dates and database values by text patterns, with Brazilian marks and names.
 * formatarValor picks the route from the value's type and from whether ehFormatoData finds date
 * letters in the pattern; numbers go to formatarNumero and dates to formatarDataHora. Both first
 * turn a named format into a plain pattern through nomeado. Numbers then split it with secoes and
 * print one section through aplicarSecao, while dates walk the pieces made by lerPadraoData. What
 * a pattern reads as is kept in PadroesLidos tables, so repeated rows work only on the value.
 */
#include "platform/report/formato.h"
#include "platform/numeros/decimal.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace report {

namespace {

using Decimal = numeros::DecimalArredondado;
using numeros::decompor;

// What a pattern reads as, worked out once per pattern: a report formats every row of a
// column by the same one. Per thread, since layouts may run beside each other.
template <class V>
class PadroesLidos {
public:
    // Valid until the next reading of another pattern.
    template <class F>
    const V& obter(const QString& padrao, F&& ler)
    {
        const auto it = lidos_.constFind(padrao);
        if (it != lidos_.constEnd())
            return *it;
        // Dropping the whole table at 256 patterns bounds its memory; the cost is reading the
        // patterns in use once more.
        if (lidos_.size() >= 256)
            lidos_.clear();
        return *lidos_.insert(padrao, ler());
    }

private:
    QHash<QString, V> lidos_;
};

// A dot goes before a digit when the digits left, itself included, are a multiple of three:
// 1234567 gives 1.234.567. No digits give an empty text.
QString agrupar(const QString& digitos)
{
    QString r;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += digitos.at(i);
    }
    return r;
}

// Splits a pattern into its ';' sections, leaving quoted text alone.
QStringList secoes(const QString& formato)
{
    QStringList r;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c == QLatin1Char('"'))
            aspas = !aspas;
        // The backslash is kept along with its character because tokens reads the section again;
        // skipping both here means an escaped ';' does not split and an escaped quote does not
        // open quoted text.
        if (c == QLatin1Char('\\') && i + 1 < formato.size()) {
            atual += c;
            atual += formato.at(++i);
            continue;
        }
        if (c == QLatin1Char(';') && !aspas) {
            r << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    // Added even when empty, so there is at least one section and formatarNumero can read the
    // first without a check. "0;" gives "0" and an empty one.
    r << atual;
    return r;
}

// Marks as the pattern writes them: the point is the decimal mark and the comma asks for grouping.
// The output has them the other way round, 1.234,56 for "#,##0.00".
enum class Tipo { Zero,
                  Cerquilha,
                  Ponto,
                  Virgula,
                  Porcento,
                  Literal };
struct Token {
    Tipo tipo;
    QString texto;
};

QList<Token> tokens(const QString& s)
{
    QList<Token> r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        switch (c.unicode()) {
        case '0': r.append({Tipo::Zero, {}}); break;
        case '#': r.append({Tipo::Cerquilha, {}}); break;
        case '.': r.append({Tipo::Ponto, {}}); break;
        case ',': r.append({Tipo::Virgula, {}}); break;
        // Unlike the other marks this one carries its text, so it is printed wherever it stands as
        // a literal would be.
        case '%': r.append({Tipo::Porcento, QStringLiteral("%")}); break;
        case '\\':
            if (i + 1 < s.size())
                r.append({Tipo::Literal, QString(s.at(++i))});
            break;
        case '"': {
            const qsizetype fim = s.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote takes everything up to the end of the section.
            const qsizetype ate = fim < 0 ? s.size() : fim;
            r.append({Tipo::Literal, s.mid(i + 1, ate - i - 1)});
            i = ate;
            break;
        }
        default: r.append({Tipo::Literal, QString(c)}); break;
        }
    }
    return r;
}

bool ehDigito(const Token& t) { return t.tipo == Tipo::Zero || t.tipo == Tipo::Cerquilha; }

// A number section read once: what it puts around the digits and how many places it shows.
struct SecaoLida {
    bool porcento = false;
    bool temPonto = false;
    QList<Token> parteFracao;
    // casas counts the decimal places, casasMinimas those up to the last '0', which are printed
    // even when zero: "0.0##" gives 3 and 1.
    int casas = 0, casasMinimas = 0;
    bool temDigitos = false; // in the integer part
    QString prefixo, sufixo;
    bool agrupa = false;
    // Fewest integer digits to print, counted from the first '0' on: 1 for "#,##0", 3 for "000".
    int minimo = 0;
    QList<Token> regiao; // the integer part's digit places and the literals among them
};

SecaoLida lerSecao(const QString& secao)
{
    const QList<Token> ts = tokens(secao);
    SecaoLida l;
    qsizetype ponto = -1;
    for (qsizetype i = 0; i < ts.size(); ++i) {
        // Only the first point divides the section; a later one has no text and prints nothing.
        if (ts[i].tipo == Tipo::Ponto && ponto < 0)
            ponto = i;
        if (ts[i].tipo == Tipo::Porcento)
            l.porcento = true;
    }
    l.temPonto = ponto >= 0;
    const QList<Token> parteInteira = ts.mid(0, ponto < 0 ? ts.size() : ponto);
    l.parteFracao = ponto < 0 ? QList<Token>() : ts.mid(ponto + 1);
    for (const Token& t : l.parteFracao) {
        if (ehDigito(t)) {
            ++l.casas;
            if (t.tipo == Tipo::Zero)
                l.casasMinimas = l.casas;
        }
    }
    // Integer part: literals before the first and after the last digit place
    // stay outside; thousands separators switch grouping on.
    qsizetype primeiro = -1, ultimo = -1;
    for (qsizetype i = 0; i < parteInteira.size(); ++i)
        if (ehDigito(parteInteira[i])) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    l.temDigitos = primeiro >= 0;
    // A section made of literals alone, such as a word for zero, ends here with its whole text in
    // the prefix.
    if (primeiro < 0) {
        for (const Token& t : parteInteira)
            if (t.tipo != Tipo::Virgula)
                l.prefixo += t.texto;
        return l;
    }
    bool achouZero = false;
    for (qsizetype i = 0; i < parteInteira.size(); ++i) {
        const Token& t = parteInteira[i];
        if (i < primeiro) {
            if (t.tipo != Tipo::Virgula)
                l.prefixo += t.texto;
        } else if (i > ultimo) {
            if (t.tipo != Tipo::Virgula)
                l.sufixo += t.texto;
        } else if (t.tipo == Tipo::Virgula) {
            l.agrupa = true;
        } else {
            if (t.tipo == Tipo::Zero)
                achouZero = true;
            // Once a '0' has been seen, a '#' to its right counts too, since the places after a
            // printed digit cannot stay blank.
            if (ehDigito(t) && achouZero)
                ++l.minimo;
            l.regiao.append(t);
        }
    }
    return l;
}

// comSinal is false when the chosen section itself shows what the sign would; the caller then
// passes a value without one.
QString aplicarSecao(double valor, const QString& secao, bool comSinal)
{
    thread_local PadroesLidos<SecaoLida> lidos;
    // Nothing below reads another section, so the reference holds until the return.
    const SecaoLida& l = lidos.obter(secao, [&] { return lerSecao(secao); });
    // The factor of 100 comes before the rounding because casas counts places of the percentage:
    // 0.5 under "0.00%" prints 50,00%.
    const Decimal d = decompor(l.porcento ? valor * 100.0 : valor, l.casas);

    QString meio;
    if (l.temDigitos) {
        // Zero starts with no digits and gets them only from the '0' places: it prints nothing
        // under "#", 0 under "0", and 7 under "000" becomes 007.
        QString digitos = d.inteira == QLatin1String("0") ? QString() : d.inteira;
        if (digitos.size() < l.minimo)
            digitos.prepend(QString(l.minimo - digitos.size(), QLatin1Char('0')));
        if (l.agrupa) {
            meio = agrupar(digitos);
        } else {
            // Fill the places from the right; extra digits go to the leftmost place.
            QStringList pedacos;
            qsizetype pos = digitos.size() - 1;
            int lugaresRestantes = 0;
            for (const Token& t : l.regiao)
                if (ehDigito(t))
                    ++lugaresRestantes;
            for (qsizetype i = l.regiao.size() - 1; i >= 0; --i) {
                const Token& t = l.regiao[i];
                if (!ehDigito(t)) {
                    pedacos.prepend(t.texto);
                    continue;
                }
                --lugaresRestantes;
                // The leftmost place takes all that remains. Under "000-00", 12345 prints 123-45
                // and 1234567 prints 12345-67.
                if (lugaresRestantes == 0 && pos >= 0) {
                    pedacos.prepend(digitos.left(pos + 1));
                    pos = -1;
                } else if (pos >= 0) {
                    // When the digits run out the places left are '#', as the '0' places were
                    // padded above, and they print nothing.
                    pedacos.prepend(QString(digitos.at(pos--)));
                }
            }
            meio = pedacos.join(QString());
        }
    }

    QString r;
    r.reserve(1 + l.prefixo.size() + meio.size() + l.sufixo.size() + 1 + d.fracao.size() + 4);
    // The sign goes before the prefix, so -5 in the currency format reads -R$ 5,00.
    if (comSinal && d.negativo)
        r += QLatin1Char('-');
    r += l.prefixo;
    r += meio;
    r += l.sufixo;
    if (l.temPonto) {
        // Trailing zeros go until casasMinimas is reached: 1.5 under "0.0##" has the digits 500
        // and prints 1,5.
        qsizetype fim = d.fracao.size();
        while (fim > l.casasMinimas && d.fracao.at(fim - 1) == QLatin1Char('0'))
            --fim;
        r += QLatin1Char(',');
        qsizetype k = 0;
        // The walk goes on after the digits run out, because literals such as a closing
        // parenthesis or '%' may follow the last place.
        for (const Token& t : l.parteFracao) {
            if (ehDigito(t)) {
                if (k < fim)
                    r += d.fracao.at(k++);
            } else if (t.tipo != Tipo::Virgula) {
                r += t.texto;
            }
        }
    }
    return r;
}

QString numeroGeral(double v)
{
    if (!std::isfinite(v))
        return {};
    // The comparison also catches negative zero, which would print its sign. Fifteen digits hide
    // binary noise: 0.1 + 0.2 prints 0,3.
    QString s = QString::number(v == 0 ? 0.0 : v, 'g', 15);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Named formats become ordinary patterns, so the readers know a single syntax; other text comes
// back as given. "General Number" is not listed because formatarNumero handles it.
QString nomeado(const QString& formato)
{
    const QString f = formato.trimmed().toLower();
    if (f == QLatin1String("currency")) return QStringLiteral("\"R$ \"#,##0.00");
    if (f == QLatin1String("fixed")) return QStringLiteral("0.00");
    if (f == QLatin1String("standard")) return QStringLiteral("#,##0.00");
    if (f == QLatin1String("percent")) return QStringLiteral("0.00%");
    if (f == QLatin1String("short date")) return QStringLiteral("dd/mm/yyyy");
    if (f == QLatin1String("medium date")) return QStringLiteral("dd-mmm-yy");
    if (f == QLatin1String("long date")) return QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy");
    if (f == QLatin1String("short time")) return QStringLiteral("hh:nn");
    if (f == QLatin1String("medium time") || f == QLatin1String("long time"))
        return QStringLiteral("hh:nn:ss");
    if (f == QLatin1String("general date")) return QStringLiteral("dd/mm/yyyy hh:nn:ss");
    return formato;
}

const QStringList& nomesMes()
{
    static const QStringList n = {
        QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
        QStringLiteral("abril"), QStringLiteral("maio"), QStringLiteral("junho"),
        QStringLiteral("julho"), QStringLiteral("agosto"), QStringLiteral("setembro"),
        QStringLiteral("outubro"), QStringLiteral("novembro"), QStringLiteral("dezembro")};
    return n;
}

// Starts on Monday because QDate::dayOfWeek counts Monday as 1; the index is that number less one.
const QStringList& nomesDia()
{
    static const QStringList n = {
        QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"), QStringLiteral("quarta-feira"),
        QStringLiteral("quinta-feira"), QStringLiteral("sexta-feira"), QStringLiteral("sábado"),
        QStringLiteral("domingo")};
    return n;
}

QString doisDigitos(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// A date or a time alone is printed as it reads: taken in UTC it needs no time zone lookup,
// which would cost more than the formatting, and no local midnight can fall in a clock change.
QDateTime comoDataHora(const db::Valor& v)
{
    const QVariant& x = v.variant();
    // 1899-12-30 is day zero of OLE dates; dataPadrao takes that day as the sign that only the
    // time matters.
    if (x.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), x.toTime(), Qt::UTC);
    if (x.typeId() == QMetaType::QDate)
        return QDateTime(x.toDate(), QTime(0, 0), Qt::UTC);
    return v.toDateTime();
}

// Bool is not listed: formatarValor has answered it before asking here.
bool ehNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A text that reads as a number: digits with an optional sign and one decimal mark.
bool textoNumerico(const QString& s, double& valor)
{
    // Either mark is taken as decimal, so "1,5" and "1.5" both read 1.5. Text with grouping, such
    // as "1.234,56", does not match and stays text.
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?\\d+([.,]\\d+)?\\s*$"));
    if (!re.match(s).hasMatch())
        return false;
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    valor = t.toDouble();
    return true;
}

bool textoDataIso(const QString& s)
{
    // yyyy-mm-dd[ hh:mm[:ss]] in plain digits, read without the expression; other digits
    // (the expression takes any decimal digit) go to it.
    auto digito = [&s](qsizetype i) { return s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9'); };
    bool ascii = !s.endsWith(QLatin1Char('\n')); // which $ also lets through
    for (const QChar c : s)
        if (c.unicode() >= 0x80) {
            if (c.isLetter()) // no digit is a letter
                return false;
            ascii = false;
        }
    if (ascii) {
        // Date alone, with minutes, or with seconds: each length is a point where the mask below
        // may end. Only the shape is tested, so 2024-13-45 passes.
        const qsizetype n = s.size();
        if (n != 10 && n != 16 && n != 19)
            return false;
        for (qsizetype i = 0; i < n; ++i) {
            const char esperado = "dddd-dd-dd dd:dd:dd"[i];
            if (esperado == 'd' ? !digito(i) : s.at(i) != QLatin1Char(esperado))
                return false;
        }
        return true;
    }
    static const QRegularExpression re(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    return re.match(s).hasMatch();
}

// Leaves out the half that says nothing: day zero prints the time alone, midnight prints the date
// alone, and other moments print both.
QString dataPadrao(const QDateTime& m)
{
    const bool soHora = m.date() == QDate(1899, 12, 30);
    const bool comHora = m.time().isValid() && m.time() != QTime(0, 0);
    if (soHora)
        return formatarDataHora(m, QStringLiteral("hh:nn:ss"));
    return formatarDataHora(m, comHora ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QStringLiteral("dd/mm/yyyy"));
}

} // namespace

namespace {

// Looks only outside quotes and escapes. A date letter makes it a date pattern, unless a '0' or
// '#' appears anywhere, which makes it numeric: "dd/mm" is a date, "0 d" is not.
bool lerFormatoData(const QString& formato)
{
    // Names are resolved first, or the letters of "Standard" would pass for date parts.
    const QString f = nomeado(formato);
    bool letra = false;
    bool aspas = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('"')) {
            aspas = !aspas;
            continue;
        }
        if (aspas) continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return false;
        if (QStringLiteral("dmyhnsDMYHNS").contains(c))
            letra = true;
    }
    return letra;
}

} // namespace

bool ehFormatoData(const QString& formato)
{
    thread_local PadroesLidos<bool> lidos;
    return lidos.obter(formato, [&] { return lerFormatoData(formato); });
}

QString formatarNumero(double valor, const QString& formato)
{
    if (!std::isfinite(valor))
        return {};
    // Empty: the general form.
    thread_local PadroesLidos<QStringList> lidos;
    const QStringList& s = lidos.obter(formato, [&] {
        const QString f = nomeado(formato);
        // secoes never answers an empty list, so an empty one can stand for the general form.
        if (f.trimmed().isEmpty() || f.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
            return QStringList();
        return secoes(f);
    });
    if (s.isEmpty())
        return numeroGeral(valor);
    const QString& positiva = s.at(0);
    // Zero is judged at the places the positive section shows. Under "0.00;(0.00);-" both 0.004
    // and -0.004 print "-", so this test must come before the negative one. An empty third section
    // falls through.
    if (s.size() >= 3 && !s.at(2).isEmpty()) {
        int casas = 0;
        const qsizetype p = positiva.indexOf(QLatin1Char('.'));
        if (p >= 0)
            for (qsizetype i = p + 1; i < positiva.size(); ++i)
                if (positiva.at(i) == QLatin1Char('0') || positiva.at(i) == QLatin1Char('#'))
                    ++casas;
        if (decompor(valor, casas).zero())
            return aplicarSecao(0, s.at(2), false);
    }
    // The section replaces the minus sign: -5 under "0.00;(0.00)" prints (5,00). Without a second
    // section, or with an empty one, the positive section is used with a minus.
    if (valor < 0 && s.size() >= 2 && !s.at(1).isEmpty())
        return aplicarSecao(-valor, s.at(1), false);
    return aplicarSecao(valor, positiva, true);
}

namespace {

// Runs of one letter, case ignored; "m" means minutes next to hours or seconds.
struct PedacoData {
    QChar letra;
    int n;
    QString literal;
};

// Cuts a pattern into letter runs and literals, a literal having a null letra: "dd/mm" gives d
// twice, "/", m twice. Letters are stored in lower case, which the switch in formatarDataHora
// relies on.
QList<PedacoData> lerPadraoData(const QString& f)
{
    QList<PedacoData> ps;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype fim = f.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype ate = fim < 0 ? f.size() : fim;
            ps.append({QChar(), 0, f.mid(i + 1, ate - i - 1)});
            i = ate + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < f.size())
                ps.append({QChar(), 0, QString(f.at(i + 1))});
            i += 2;
            continue;
        }
        const QChar l = c.toLower();
        if (QStringLiteral("dmyhns").contains(l)) {
            qsizetype j = i;
            while (j < f.size() && f.at(j).toLower() == l)
                ++j;
            ps.append({l, int(j - i), {}});
            i = j;
            continue;
        }
        ps.append({QChar(), 0, QString(c)});
        ++i;
    }
    // Nearest letter run on one side, passing over literals, so the ':' in "hh:mm" does not hide
    // the hours.
    auto vizinho = [&](qsizetype i, int passo) -> QChar {
        for (qsizetype k = i + passo; k >= 0 && k < ps.size(); k += passo)
            if (!ps[k].letra.isNull())
                return ps[k].letra;
        return {};
    };
    QList<PedacoData> r = ps;
    // In "dd/mm/yyyy hh:mm" the first m lies between d and y and stays the month; the second
    // follows h and becomes minutes. Runs of three or more are month names and are left alone.
    for (qsizetype i = 0; i < ps.size(); ++i)
        if (ps[i].letra == QLatin1Char('m') && ps[i].n <= 2
            && (vizinho(i, -1) == QLatin1Char('h') || vizinho(i, 1) == QLatin1Char('s')))
            r[i].letra = QLatin1Char('n');
    return r;
}

} // namespace

QString formatarDataHora(const QDateTime& momento, const QString& formato)
{
    if (!momento.isValid())
        return {};
    struct PadraoData {
        bool vazio = false;
        QList<PedacoData> pedacos;
    };
    thread_local PadroesLidos<PadraoData> lidos;
    // A copy, because dataPadrao calls this function again with another pattern, which may move or
    // drop the table's entries.
    const PadraoData padrao = lidos.obter(formato, [&] {
        const QString f = nomeado(formato);
        return f.trimmed().isEmpty() ? PadraoData{true, {}} : PadraoData{false, lerPadraoData(f)};
    });
    // dataPadrao passes a pattern that is not blank, so the call back goes one level deep.
    if (padrao.vazio)
        return dataPadrao(momento);
    const QDate d = momento.date();
    const QTime t = momento.time();
    const QList<PedacoData>& ps = padrao.pedacos;
    QString r;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        const PedacoData& p = ps[i];
        if (p.letra.isNull()) {
            r += p.literal;
            continue;
        }
        switch (p.letra.unicode()) {
        // On Monday the 5th, one to four letters give 5, 05, seg and segunda-feira. Months below
        // follow the same steps.
        case 'd':
            if (p.n == 1)
                r += QString::number(d.day());
            else if (p.n == 2)
                r += doisDigitos(d.day());
            else if (p.n == 3)
                r += nomesDia().at(d.dayOfWeek() - 1).left(3);
            else
                r += nomesDia().at(d.dayOfWeek() - 1);
            break;
        case 'm':
            if (p.n == 1)
                r += QString::number(d.month());
            else if (p.n == 2)
                r += doisDigitos(d.month());
            else if (p.n == 3)
                r += nomesMes().at(d.month() - 1).left(3);
            else
                r += nomesMes().at(d.month() - 1);
            break;
        case 'y':
            // One or two letters give two digits, 2007 as 07; three or more give the year padded
            // to four.
            if (p.n <= 2)
                r += doisDigitos(d.year() % 100);
            else
                r += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case 'h': r += p.n == 1 ? QString::number(t.hour()) : doisDigitos(t.hour()); break;
        case 'n': r += p.n == 1 ? QString::number(t.minute()) : doisDigitos(t.minute()); break;
        case 's': r += p.n == 1 ? QString::number(t.second()) : doisDigitos(t.second()); break;
        default: break;
        }
    }
    return r;
}

// Null prints nothing. When type and pattern disagree the value is still printed, in its default
// form, rather than refused.
QString formatarValor(const db::Valor& valor, const QString& formato)
{
    if (valor.isNull())
        return {};
    const QVariant& v = valor.variant();
    const bool formatoData = ehFormatoData(formato);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        // A numeric pattern on a date is ignored: under "0.00" it prints as it would with no
        // pattern.
        return formato.trimmed().isEmpty() || !formatoData ? dataPadrao(comoDataHora(valor))
                                                           : formatarDataHora(comoDataHora(valor), formato);
    default:
        break;
    }
    // A number is not turned into a date: 45000 under "dd/mm/yyyy" prints 45000.
    if (ehNumero(v))
        return formatoData ? numeroGeral(v.toDouble()) : formatarNumero(v.toDouble(), formato);

    const QString texto = valor.toString();
    if (formato.trimmed().isEmpty())
        return textoDataIso(texto) ? dataPadrao(valor.toDateTime()) : texto;
    if (formatoData) {
        // Having the right shape is not enough, so the parsed moment is checked too; text that is
        // no real date is printed unchanged.
        const QDateTime m = textoDataIso(texto) ? valor.toDateTime() : QDateTime();
        return m.isValid() ? formatarDataHora(m, formato) : texto;
    }
    double n = 0;
    // Text that reads as a number is formatted like one, "12.5" under "0.00" giving 12,50; other
    // text ignores the pattern.
    if (textoNumerico(texto, n))
        return formatarNumero(n, formato);
    return texto;
}

} // namespace report
