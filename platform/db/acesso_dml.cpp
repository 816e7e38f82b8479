#include "platform/db/acesso_dml.h"

#include "platform/db/erro.h"

#include <QVarLengthArray>
#include <vector>

namespace db::acesso {

namespace {

[[noreturn]] void falhar(const QString& texto) { throw ErroBD(TipoErro::Outro, texto); }

// Words at which an operand of & ends: & binds looser than arithmetic and tighter
// than comparison and logic.
bool encerraOperando(const QString& sql, const Token& t)
{
    switch (t.tipo) {
    case TipoToken::Virgula:
    case TipoToken::PontoVirgula:
        return true;
    case TipoToken::Operador: {
        const QStringView o = texto(sql, t);
        return o == QLatin1String("=") || o == QLatin1String("<>") || o == QLatin1String("<")
            || o == QLatin1String(">") || o == QLatin1String("<=") || o == QLatin1String(">=")
            || o == QLatin1String("!=");
    }
    case TipoToken::Nome: {
        static const char* const palavras[] = {
            "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "LIKE", "IS", "IN", "BETWEEN", "ESCAPE",
            "AS", "ON", "THEN", "ELSE", "WHEN", "CASE", "END", "SET", "VALUES", "BY", "HAVING",
            "ORDER", "GROUP", "UNION", "ALL", "DISTINCT", "TOP", "JOIN", "INNER", "LEFT", "RIGHT",
            "OUTER", "INTO", "ASC", "DESC", "LIMIT", "EXISTS", "UPDATE", "DELETE", "INSERT", "EXCEPT",
            "INTERSECT"};
        for (const char* p : palavras)
            if (eh(sql, t, p)) return true;
        return false;
    }
    default:
        return false;
    }
}

bool ehOperador(const QString& sql, const Token& t, QLatin1String o)
{
    return t.tipo == TipoToken::Operador && texto(sql, t) == o;
}

// Words SQLite reserves that the desktop dialect leaves free for names (the column TO
// of the interstate rates, for one); written quoted, they stay names.
bool reservadaSoNoSqlite(const QString& sql, const Token& t)
{
    static const char* const palavras[] = {
        "ABORT", "ACTION", "AFTER", "ALWAYS", "ANALYZE", "ATTACH", "AUTOINCREMENT", "BEFORE", "BEGIN", "CASCADE",
        "COLLATE", "COMMIT", "CONFLICT", "CURRENT", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "DATABASE",
        "DEFERRABLE", "DEFERRED", "DETACH", "DO", "EACH", "EXCLUDE", "EXCLUSIVE", "EXPLAIN", "FAIL", "FILTER", "FIRST",
        "FOLLOWING", "FOR", "GENERATED", "GLOB", "GROUPS", "IF", "IGNORE", "IMMEDIATE", "INDEXED", "INITIALLY",
        "INSTEAD", "ISNULL", "LAST", "MATCH", "MATERIALIZED", "NATURAL", "NO", "NOTHING", "NOTNULL", "NULLS", "OF",
        "OFFSET", "OTHERS", "OVER", "PARTITION", "PLAN", "PRAGMA", "PRECEDING", "QUERY", "RAISE", "RANGE",
        "RECURSIVE", "REGEXP", "REINDEX", "RELEASE", "RENAME", "RESTRICT", "RETURNING", "ROW", "ROWS", "SAVEPOINT",
        "TEMP", "TEMPORARY", "TIES", "TO", "TRANSACTION", "TRIGGER", "UNBOUNDED", "USING", "VACUUM", "VIEW",
        "VIRTUAL", "WINDOW", "WITH", "WITHOUT"};
    for (const char* p : palavras)
        if (eh(sql, t, p)) return true;
    return false;
}

QVariant valorNumero(QStringView s)
{
    bool ok = false;
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('E'))) {
        const qlonglong n = s.toLongLong(&ok);
        if (ok) return QVariant(n);
    }
    return QVariant(s.toDouble());
}

void textoLiteral(QString& saida, const QString& valor)
{
    saida += QLatin1Char('\'');
    for (const QChar c : valor) {
        if (c == QLatin1Char('\'')) saida += QLatin1Char('\'');
        saida += c;
    }
    saida += QLatin1Char('\'');
}

struct Marcas {
    QVarLengthArray<quint8, 128> abrirConcat; // tv_concat( openings before the token
    QVarLengthArray<quint8, 128> fecharConcat; // ) after the token
    QVarLengthArray<bool, 128> omitir;
};

// Finds the chains a & b & c at each depth and marks where tv_concat( and ) go.
void marcarConcatenacoes(const QString& sql, const QVector<Token>& tk, int n, Marcas& m)
{
    struct Nivel { int inicio; bool temE; };
    QVarLengthArray<Nivel, 16> niveis;
    niveis.push_back({0, false});
    auto fechar = [&](int fim) {
        Nivel& nv = niveis.back();
        if (nv.temE) {
            if (fim < nv.inicio) falhar(QStringLiteral("Operador & sem operando na instrução SQL."));
            m.abrirConcat[nv.inicio]++;
            m.fecharConcat[fim]++;
        }
    };
    for (int i = 0; i < n; ++i) {
        const Token& t = tk[i];
        if (t.tipo == TipoToken::Abre) {
            niveis.push_back({i + 1, false});
        } else if (t.tipo == TipoToken::Fecha) {
            fechar(i - 1);
            if (niveis.size() > 1) niveis.pop_back();
        } else if (ehOperador(sql, t, QLatin1String("&"))) {
            Nivel& nv = niveis.back();
            const bool funcao = i + 2 < n && tk[i + 2].tipo == TipoToken::Abre
                && (eh(sql, tk[i + 1], "LEFT") || eh(sql, tk[i + 1], "RIGHT"));
            if (i == nv.inicio || i + 1 >= n || (encerraOperando(sql, tk[i + 1]) && !funcao)
                || tk[i + 1].tipo == TipoToken::Fecha)
                falhar(QStringLiteral("Operador & sem operando na instrução SQL."));
            nv.temE = true;
        } else if (encerraOperando(sql, t)
                   && !((eh(sql, t, "LEFT") || eh(sql, t, "RIGHT")) && i + 1 < n && tk[i + 1].tipo == TipoToken::Abre)) {
            fechar(i - 1);
            niveis.back() = {i + 1, false};
        }
    }
    fechar(n - 1);
}

} // namespace

DmlTraduzida traduzirDml(const QString& sql, const QVector<Token>& tk, const QVariantList& parametros)
{
    int n = tk.size();
    while (n > 0 && tk[n - 1].tipo == TipoToken::PontoVirgula) --n;
    for (int i = 0; i < n; ++i)
        if (tk[i].tipo == TipoToken::PontoVirgula)
            falhar(QStringLiteral("Só uma instrução SQL pode ser executada por vez."));

    Marcas m;
    m.abrirConcat.resize(n);
    m.fecharConcat.resize(n);
    m.omitir.resize(n);
    std::fill(m.abrirConcat.begin(), m.abrirConcat.end(), 0);
    std::fill(m.fecharConcat.begin(), m.fecharConcat.end(), 0);
    std::fill(m.omitir.begin(), m.omitir.end(), false);

    bool temE = false;
    for (int i = 0; i < n; ++i)
        if (tk[i].tipo == TipoToken::Operador && sql.at(tk[i].inicio) == QLatin1Char('&')) { temE = true; break; }
    if (temE) marcarConcatenacoes(sql, tk, n, m);

    // DELETE * FROM t and DELETE t.* FROM t.
    if (n > 2 && eh(sql, tk[0], "DELETE")) {
        if (ehOperador(sql, tk[1], QLatin1String("*"))) m.omitir[1] = true;
        else if (n > 4 && tk[2].tipo == TipoToken::Ponto && ehOperador(sql, tk[3], QLatin1String("*")))
            m.omitir[1] = m.omitir[2] = m.omitir[3] = true;
    }

    DmlTraduzida r;
    r.sql.reserve(sql.size() + 16);
    int proximoParametro = 0;
    int profundidade = 0;
    int profundidadeLiteral = -1; // inside ORDER BY / GROUP BY at this depth
    // Pending LIMIT of a SELECT TOP, by depth.
    std::vector<QStringView> limites(1);

    // Blanks follow the tokens, not the source, so the text of a shape never varies.
    const Token* anterior = nullptr;
    auto espaco = [&](const Token& t) {
        if (!anterior) return;
        const bool junto = t.tipo == TipoToken::Virgula || t.tipo == TipoToken::Fecha || t.tipo == TipoToken::Ponto
            || t.tipo == TipoToken::PontoVirgula || anterior->tipo == TipoToken::Abre || anterior->tipo == TipoToken::Ponto
            || (t.tipo == TipoToken::Abre && (anterior->tipo == TipoToken::Nome || anterior->tipo == TipoToken::NomeDelimitado));
        if (!junto) r.sql += QLatin1Char(' ');
    };
    auto fecharLimite = [&](int nivel) {
        if (nivel < int(limites.size()) && !limites[nivel].isEmpty()) {
            r.sql += QLatin1String(" LIMIT ");
            r.sql += limites[nivel];
            limites[nivel] = QStringView();
        }
    };

    for (int i = 0; i < n; ++i) {
        const Token& t = tk[i];
        if (m.omitir[i]) continue;

        if (t.tipo == TipoToken::Fecha) {
            fecharLimite(profundidade);
            if (profundidadeLiteral == profundidade) profundidadeLiteral = -1;
            if (profundidade > 0) --profundidade;
        }
        espaco(t);
        for (int k = 0; k < m.abrirConcat[i]; ++k) r.sql += QLatin1String("tv_concat(");

        const bool literalNoTexto = profundidadeLiteral >= 0;
        switch (t.tipo) {
        case TipoToken::Nome: {
            const bool chamada = i + 1 < n && tk[i + 1].tipo == TipoToken::Abre;
            const bool qualificado = i > 0 && tk[i - 1].tipo == TipoToken::Ponto;
            if (!qualificado && !chamada && (eh(sql, t, "TRUE") || eh(sql, t, "FALSE"))) {
                const bool verdadeiro = eh(sql, t, "TRUE");
                if (literalNoTexto) {
                    r.sql += verdadeiro ? QLatin1Char('1') : QLatin1Char('0');
                } else {
                    r.sql += QLatin1Char('?');
                    r.valores.push_back(QVariant(qlonglong(verdadeiro ? 1 : 0)));
                }
            } else if (!qualificado && eh(sql, t, "MOD")) {
                r.sql += QLatin1Char('%');
            } else if (chamada && !qualificado && eh(sql, t, "LEFT")) {
                r.sql += QLatin1String("tv_left");
            } else if (chamada && !qualificado && eh(sql, t, "RIGHT")) {
                r.sql += QLatin1String("tv_right");
            } else if (chamada && !qualificado
                       && (eh(sql, t, "FORMAT") || eh(sql, t, "NOW") || eh(sql, t, "DATE") || eh(sql, t, "TIME"))) {
                falhar(QStringLiteral("Função não suportada pelo banco de dados desktop: ") + valorNome(sql, t)
                       + QStringLiteral(" (use os construtores de literais)."));
            } else {
                if (eh(sql, t, "SELECT")) {
                    int j = i + 1;
                    if (j < n && (eh(sql, tk[j], "DISTINCT") || eh(sql, tk[j], "ALL"))) ++j;
                    if (j + 1 < n && eh(sql, tk[j], "TOP")) {
                        if (tk[j + 1].tipo != TipoToken::Numero || (j + 2 < n && eh(sql, tk[j + 2], "PERCENT")))
                            falhar(QStringLiteral("Forma de TOP não suportada pelo banco de dados desktop."));
                        if (int(limites.size()) <= profundidade) limites.resize(profundidade + 1);
                        limites[profundidade] = texto(sql, tk[j + 1]);
                        m.omitir[j] = m.omitir[j + 1] = true;
                    }
                } else if ((eh(sql, t, "UNION") || eh(sql, t, "EXCEPT") || eh(sql, t, "INTERSECT"))
                           && profundidade < int(limites.size()) && !limites[profundidade].isEmpty()) {
                    falhar(QStringLiteral("SELECT TOP dentro de UNION não é suportado pelo banco de dados desktop."));
                } else if ((eh(sql, t, "ORDER") || eh(sql, t, "GROUP")) && i + 1 < n && eh(sql, tk[i + 1], "BY")) {
                    if (profundidadeLiteral < 0) profundidadeLiteral = profundidade;
                } else if (profundidadeLiteral == profundidade
                           && (eh(sql, t, "HAVING") || eh(sql, t, "UNION") || eh(sql, t, "EXCEPT")
                               || eh(sql, t, "INTERSECT") || eh(sql, t, "LIMIT"))) {
                    profundidadeLiteral = -1;
                }
                if (!chamada && reservadaSoNoSqlite(sql, t)) {
                    r.sql += QLatin1Char('"');
                    r.sql += texto(sql, t);
                    r.sql += QLatin1Char('"');
                } else {
                    r.sql += texto(sql, t);
                }
            }
            break;
        }
        case TipoToken::NomeDelimitado: {
            r.sql += QLatin1Char('"');
            const QString nome = valorNome(sql, t);
            for (const QChar c : nome) {
                if (c == QLatin1Char('"')) r.sql += QLatin1Char('"');
                r.sql += c;
            }
            r.sql += QLatin1Char('"');
            break;
        }
        case TipoToken::Texto:
        case TipoToken::Data: {
            const QString v = t.tipo == TipoToken::Texto ? valorTexto(sql, t) : valorData(sql, t);
            if (literalNoTexto) {
                textoLiteral(r.sql, v);
            } else {
                r.sql += QLatin1Char('?');
                r.valores.push_back(QVariant(v));
            }
            break;
        }
        case TipoToken::Numero:
            if (literalNoTexto) {
                r.sql += texto(sql, t);
            } else {
                r.sql += QLatin1Char('?');
                r.valores.push_back(valorNumero(texto(sql, t)));
            }
            break;
        case TipoToken::Parametro:
            if (proximoParametro >= parametros.size())
                falhar(QStringLiteral("A instrução SQL pede mais parâmetros do que os informados."));
            r.sql += QLatin1Char('?');
            r.valores.push_back(parametros.at(proximoParametro++));
            break;
        case TipoToken::Operador:
            if (sql.at(t.inicio) == QLatin1Char('&')) {
                r.sql += QLatin1Char(',');
            } else {
                if (sql.at(t.inicio) == QLatin1Char('+')
                    && ((i > 0 && tk[i - 1].tipo == TipoToken::Texto) || (i + 1 < n && tk[i + 1].tipo == TipoToken::Texto)))
                    falhar(QStringLiteral("Use & para juntar textos: + com texto não é suportado pelo banco de dados desktop."));
                r.sql += texto(sql, t);
            }
            break;
        case TipoToken::Abre:
            r.sql += QLatin1Char('(');
            ++profundidade;
            break;
        default:
            r.sql += texto(sql, t);
            break;
        }
        for (int k = 0; k < m.fecharConcat[i]; ++k) r.sql += QLatin1Char(')');
        anterior = &t;
    }
    if (profundidade != 0) falhar(QStringLiteral("Parênteses desbalanceados na instrução SQL."));
    fecharLimite(0);
    if (proximoParametro != parametros.size())
        falhar(QStringLiteral("Foram informados mais parâmetros do que a instrução SQL usa."));
    return r;
}

} // namespace db::acesso
