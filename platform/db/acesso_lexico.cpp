#include "platform/db/acesso_lexico.h"

#include "platform/db/erro.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace db::acesso {

namespace {

[[noreturn]] void falhar(const QString& texto) { throw ErroBD(TipoErro::Outro, texto); }

bool inicioNome(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool parteNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QVector<Token> separar(const QString& sql)
{
    QVector<Token> tokens;
    tokens.reserve(sql.size() / 4 + 4);
    const QChar* s = sql.constData();
    const int n = sql.size();
    int i = 0;
    bool espaco = false;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { espaco = true; ++i; continue; }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            espaco = true;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int fim = sql.indexOf(QLatin1String("*/"), i + 2);
            if (fim < 0) falhar(QStringLiteral("Comentário sem fim na instrução SQL."));
            i = fim + 2;
            espaco = true;
            continue;
        }
        Token t;
        t.inicio = i;
        t.espacoAntes = espaco;
        espaco = false;
        if (inicioNome(c)) {
            int j = i + 1;
            while (j < n && parteNome(s[j])) ++j;
            t.tipo = TipoToken::Nome;
            i = j;
        } else if (digito(c) || (c == QLatin1Char('.') && i + 1 < n && digito(s[i + 1]))) {
            int j = i;
            while (j < n && digito(s[j])) ++j;
            if (j < n && s[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && digito(s[j])) ++j;
            }
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-'))) ++k;
                if (k < n && digito(s[k])) {
                    j = k;
                    while (j < n && digito(s[j])) ++j;
                }
            }
            if (j < n && inicioNome(s[j])) falhar(QStringLiteral("Número mal formado na instrução SQL."));
            t.tipo = TipoToken::Numero;
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            for (;;) {
                if (j >= n) falhar(QStringLiteral("Texto sem aspas de fechamento na instrução SQL."));
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            t.tipo = TipoToken::Texto;
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            const int fim = sql.indexOf(QLatin1Char(']'), i + 1);
            if (fim < 0) falhar(QStringLiteral("Nome entre colchetes sem fechamento na instrução SQL."));
            t.tipo = TipoToken::NomeDelimitado;
            i = fim + 1;
        } else if (c == QLatin1Char('#')) {
            const int fim = sql.indexOf(QLatin1Char('#'), i + 1);
            if (fim < 0) falhar(QStringLiteral("Data sem # de fechamento na instrução SQL."));
            t.tipo = TipoToken::Data;
            i = fim + 1;
        } else if (c == QLatin1Char('?')) {
            t.tipo = TipoToken::Parametro;
            ++i;
        } else if (c == QLatin1Char('(')) {
            t.tipo = TipoToken::Abre;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.tipo = TipoToken::Fecha;
            ++i;
        } else if (c == QLatin1Char(',')) {
            t.tipo = TipoToken::Virgula;
            ++i;
        } else if (c == QLatin1Char('.')) {
            t.tipo = TipoToken::Ponto;
            ++i;
        } else if (c == QLatin1Char(';')) {
            t.tipo = TipoToken::PontoVirgula;
            ++i;
        } else {
            const QChar d = i + 1 < n ? s[i + 1] : QChar();
            t.tipo = TipoToken::Operador;
            if ((c == QLatin1Char('<') && (d == QLatin1Char('=') || d == QLatin1Char('>')))
                || (c == QLatin1Char('>') && d == QLatin1Char('=')) || (c == QLatin1Char('!') && d == QLatin1Char('='))
                || (c == QLatin1Char('|') && d == QLatin1Char('|'))) {
                i += 2;
            } else if (QStringLiteral("=<>+-*/%&").contains(c)) {
                ++i;
            } else {
                falhar(QStringLiteral("Caractere não reconhecido na instrução SQL: ") + c);
            }
        }
        t.tamanho = i - t.inicio;
        tokens.push_back(t);
    }
    return tokens;
}

QString valorTexto(const QString& sql, const Token& t)
{
    const QChar aspa = sql.at(t.inicio);
    QString v = sql.mid(t.inicio + 1, t.tamanho - 2);
    if (v.contains(aspa)) v.replace(QString(2, aspa), QString(aspa));
    return v;
}

QString valorNome(const QString& sql, const Token& t)
{
    if (t.tipo == TipoToken::NomeDelimitado) return sql.mid(t.inicio + 1, t.tamanho - 2);
    return sql.mid(t.inicio, t.tamanho);
}

QString valorData(const QString& sql, const Token& t)
{
    const QString corpo = sql.mid(t.inicio + 1, t.tamanho - 2).trimmed();
    static const QRegularExpression forma(QStringLiteral(
        "^(?:(\\d{1,2})/(\\d{1,2})/(\\d{4})|(\\d{4})-(\\d{1,2})-(\\d{1,2}))"
        "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = forma.match(corpo);
    if (!m.hasMatch()) falhar(QStringLiteral("Data inválida na instrução SQL: #") + corpo + QLatin1Char('#'));
    const bool americana = !m.captured(1).isEmpty();
    const int mes = (americana ? m.captured(1) : m.captured(5)).toInt();
    const int dia = (americana ? m.captured(2) : m.captured(6)).toInt();
    const int ano = (americana ? m.captured(3) : m.captured(4)).toInt();
    const QDate data(ano, mes, dia);
    if (!data.isValid()) falhar(QStringLiteral("Data inválida na instrução SQL: #") + corpo + QLatin1Char('#'));
    QString iso = data.toString(Qt::ISODate);
    if (!m.captured(7).isEmpty()) {
        const QTime hora(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt());
        if (!hora.isValid()) falhar(QStringLiteral("Hora inválida na instrução SQL: #") + corpo + QLatin1Char('#'));
        if (hora != QTime(0, 0)) iso += QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss"));
    }
    return iso;
}

bool eh(const QString& sql, const Token& t, const char* palavra)
{
    if (t.tipo != TipoToken::Nome) return false;
    const int n = static_cast<int>(qstrlen(palavra));
    if (t.tamanho != n) return false;
    const QChar* s = sql.constData() + t.inicio;
    for (int i = 0; i < n; ++i) {
        const ushort c = s[i].unicode();
        const ushort p = static_cast<uchar>(palavra[i]);
        const ushort cm = (c >= 'a' && c <= 'z') ? c - 32 : c;
        const ushort pm = (p >= 'a' && p <= 'z') ? p - 32 : p;
        if (cm != pm) return false;
    }
    return true;
}

} // namespace db::acesso
