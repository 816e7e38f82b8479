#include "common/formatacao.h"

#include "common/casasdecimais.h"
#include "platform/numeros/decimal.h"
#include "platform/texto/aparar.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// How an amount is written: decimal and thousands separators (none when 0) and the least
// count of integer digits.
struct FormaDoNumero {
    char16_t decimal;
    char16_t milhar;
    int minimoInteiros;
};

QString escreverArredondado(double valor, int casas, FormaDoNumero forma)
{
    casas = casas < 0 ? 0 : (casas > numeros::kMaxCasas ? numeros::kMaxCasas : casas);
    // The digits as the one rounding rule gives them, written without building strings: lists
    // write tens of thousands of amounts on every fill.
    const numeros::CifrasArredondadas c = numeros::cifrasArredondadas(std::fabs(valor), casas);
    const int total = c.quantas + c.zeros;
    // N padded with zeros to at least casas + 1 digits; the integer part is what precedes the decimals.
    const int largura = total > casas ? total : casas + 1;
    const int antes = largura - total;
    const int inteiros = largura - casas;
    const auto cifra = [&](int k) -> char16_t {
        k -= antes;
        return k >= 0 && k < c.quantas ? char16_t(c.cifra[k]) : u'0';
    };

    // Sign, up to 309 integer digits with a dot every three, separator and 30 decimals.
    char16_t texto[512];
    char16_t* p = texto;
    if (valor < 0 && c.quantas > 0) *p++ = u'-';
    for (int k = inteiros; k < forma.minimoInteiros; ++k) *p++ = u'0';
    for (int k = 0; k < inteiros; ++k) {
        if (forma.milhar && k > 0 && (inteiros - k) % 3 == 0) *p++ = forma.milhar;
        *p++ = cifra(k);
    }
    if (casas > 0 && forma.decimal) *p++ = forma.decimal;
    for (int k = inteiros; k < largura; ++k) *p++ = cifra(k);
    return QString(reinterpret_cast<const QChar*>(texto), p - texto);
}

// Decimals of a configured formatter; empty optional when the row is missing.
std::optional<int> casasDeExibicao(const QString& coluna)
{
    const casas::Leitura l = casas::ler(coluna);
    if (!l.temLinha) return std::nullopt;
    // An unset unit-value setting shows the cents (see the literal builders).
    if (!l.valor) return coluna == casas::kValorUnitario ? 2 : 0;
    const double v = *l.valor;
    if (v >= 0 && v <= 10) return static_cast<int>(gfArredondar(v, 0));
    return 2;
}

QString numeroSemFormato(double valor)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", valor);
    return QString::fromLatin1(buf).replace(QLatin1Char('.'), QLatin1Char(','));
}

QDate lerData(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString s = gfAparar(v.toString());
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

QString gfAparar(const QString& psTexto) { return texto::semEspacosNasPontas(psTexto); }

double gfArredondar(double pdValor, int piCasas) { return numeros::arredondar(pdValor, piCasas); }

QString gfTextoDecimal(double pdValor, int piCasas)
{
    if (!std::isfinite(pdValor)) return {};
    return escreverArredondado(pdValor, piCasas, {u'.', 0, 1});
}

QString gfFormatarNumeroBrasil(double pdValor, int piCasas)
{
    if (!std::isfinite(pdValor)) return {};
    return escreverArredondado(pdValor, piCasas, {u',', u'.', 1});
}

QString gfFormatarValor(double pdValor, bool pbQuatroCasas)
{
    return gfFormatarNumeroBrasil(pdValor, pbQuatroCasas ? 4 : 2);
}

QString gfFormatarQuantidade(double pdValor)
{
    const auto c = casasDeExibicao(casas::kQuantidade);
    return c ? gfFormatarNumeroBrasil(pdValor, *c) : numeroSemFormato(pdValor);
}

QString gfFormatarValorUnitario(double pdValor)
{
    const auto c = casasDeExibicao(casas::kValorUnitario);
    return c ? gfFormatarNumeroBrasil(pdValor, *c) : numeroSemFormato(pdValor);
}

QString gfFormatarValorSemPontuacao(double pdValor)
{
    if (!std::isfinite(pdValor)) return {};
    return escreverArredondado(pdValor, 2, {0, 0, 2});
}

QString gfFormatarDataMascara(const QVariant& pvData, bool pbBranco)
{
    const QDate d = lerData(pvData);
    if (!d.isValid()) return pbBranco ? QString() : QStringLiteral("__/__/____");
    // Lists show thousands of dates: the digits are written directly, not through a format
    // pattern read on every call.
    const int ano = d.year();
    if (ano < 1 || ano > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    const auto digito = [](int valor) { return char16_t(u'0' + valor % 10); };
    const int dia = d.day(), mes = d.month();
    const char16_t texto[] = {digito(dia / 10),   digito(dia),       u'/',
                              digito(mes / 10),   digito(mes),       u'/',
                              digito(ano / 1000), digito(ano / 100), digito(ano / 10),
                              digito(ano)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

QString gfFormatarDataMascara(const db::Valor& pvData, bool pbBranco)
{
    return gfFormatarDataMascara(pvData.variant(), pbBranco);
}

QString gfFormatarHoraMascara(const QVariant& pvHora, bool pbBranco)
{
    const QString s = (pvHora.isNull() || !pvHora.isValid()) ? QString() : gfAparar(pvHora.toString());
    if (s.isEmpty()) return pbBranco ? QString() : QStringLiteral("__:__");
    return s.mid(0, 2) + QLatin1Char(':') + s.mid(2, 2);
}

QString gfFormatarHoraMascara(const db::Valor& pvHora, bool pbBranco)
{
    return gfFormatarHoraMascara(pvHora.variant(), pbBranco);
}

QString gfFormatarCep(const QString& psCep)
{
    QString d = gfExtrairNumeros(psCep);
    if (d.isEmpty()) return {};
    if (d.size() < 8) d = d.rightJustified(8, QLatin1Char('0'));
    return d.left(d.size() - 3) + QLatin1Char('-') + d.right(3);
}

QString gfFormatarCpfCnpj(const QString& psNumero, int piTipoPessoa)
{
    if (gfAparar(psNumero).isEmpty()) return {};
    int posicoes = 0;
    auto separador = [&](int pos) -> QString {
        if (piTipoPessoa == 1) {
            if (pos == 4 || pos == 7) return QStringLiteral(".");
            if (pos == 10) return QStringLiteral("-");
        } else {
            if (pos == 3 || pos == 6) return QStringLiteral(".");
            if (pos == 9) return QStringLiteral("/");
            if (pos == 13) return QStringLiteral("-");
        }
        return {};
    };
    if (piTipoPessoa == 1)
        posicoes = 11;
    else if (piTipoPessoa == 2)
        posicoes = 14;
    else
        return {};

    QString r;
    for (int pos = 1; pos <= posicoes; ++pos) {
        r += separador(pos);
        if (pos <= psNumero.size()) r += psNumero[pos - 1];
    }
    return r;
}

QString gfFormatarMemoTexto(const QVariant& pvMemo)
{
    if (pvMemo.isNull() || !pvMemo.isValid()) return {};
    const QString s = gfAparar(pvMemo.toString());
    return s == QLatin1String(".") ? QString() : s;
}

QString gfFormatarMemoTexto(const db::Valor& pvMemo) { return gfFormatarMemoTexto(pvMemo.variant()); }

QString gfRemoverRetornoCarro(const QString& psTexto)
{
    QString s = psTexto;
    s.remove(QChar(13));
    return gfAparar(s);
}

QString gfTruncarTexto(const QString& psTexto, int piQuantidade)
{
    if (piQuantidade <= 0) return {};
    return gfAparar(psTexto.left(piQuantidade));
}

QString gfExtrairNumeros(const QString& psTexto)
{
    QString r;
    for (const QChar c : psTexto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

QString gfTelefoneComDDD(const QString& psDDD, const QString& psTelefone)
{
    const QString numero = psTelefone.trimmed();
    if (gfExtrairNumeros(numero).size() >= 10) return numero;
    return QStringLiteral("(") + psDDD.trimmed() + QStringLiteral(") ") + numero;
}

QString gfFormatarNomeProprio(const QString& psTexto)
{
    static const QStringList particulas = {QStringLiteral("de"),  QStringLiteral("da"),  QStringLiteral("do"),
                                           QStringLiteral("das"), QStringLiteral("dos"), QStringLiteral("a"),
                                           QStringLiteral("e"),   QStringLiteral("ao"),  QStringLiteral("o"),
                                           QStringLiteral("em")};
    // Each word in place, between the spaces, as a split on spaces would see it.
    QString s = psTexto.toLower();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype fim = i;
        while (fim < n && s.at(fim) != QLatin1Char(' ')) ++fim;
        if (fim > i && !particulas.contains(QStringView(s).mid(i, fim - i))) s[i] = s.at(i).toUpper();
        i = fim + 1;
    }
    return gfAparar(s);
}

QString gfSubstituirUltimaVirgula(const QString& psTexto)
{
    QString s = gfAparar(psTexto);
    const int i = s.lastIndexOf(QLatin1Char(','));
    if (i >= 0) s.replace(i, 1, QStringLiteral(" e"));
    return s;
}

QString gfPegarNomeMes(int piMes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (piMes < 1 || piMes > 12) return {};
    return QString::fromUtf8(nomes[piMes - 1]);
}

int gfPegarUltimoDiaMes(int piMes, int piAno)
{
    switch (piMes) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return QDate::isLeapYear(piAno) ? 29 : 28;
    default: return 0;
    }
}
