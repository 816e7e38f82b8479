/*
 * Turns data statements of the desktop dialect into SQLite text whose literals are mostly replaced
 * by ? and handed over as a list of values. The work can go two ways. traduzirDml takes tokens,
 * first marks where text joins and dropped tokens lie, then writes the result in one pass.
 * lerForma scans the raw characters without tokens and yields a compact shape plus the literals
 * found, giving up with false on forms it leaves to the full reader. Both use lerNumero and
 * numeroDoPlanejador and both stop binding after ORDER BY or GROUP BY, so a change to those rules
 * must be made on both sides.
 */
#include "platform/db/acesso_dml.h"

#include "platform/db/erro.h"

#include <QVarLengthArray>
#include <cstring>
#include <vector>

namespace db::acesso {

namespace {

[[noreturn]] void falharNaInstrucao(const QString& texto) { throw ErroBD(TipoErro::Outro, texto); }

// Words at which an operand of & ends: & binds looser than arithmetic and tighter
// than comparison and logic.
bool encerraOperando(const QString& sql, const Token& t)
{
    // Arithmetic operators fall through to false, so a & b + 1 joins a with the whole of b + 1,
    // while in x = a & b the = ends the operand x and the chain begins at a.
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
    case TipoToken::Nome:
        return encerraOperando(t.palavra);
    default:
        return false;
    }
}

bool ehOperador(const QString& sql, const Token& t, QLatin1String o)
{
    return t.tipo == TipoToken::Operador && texto(sql, t) == o;
}

// A number literal: whole when `inteiro`.
struct NumeroLido {
    // Tells which field counts: n when true, d when false; lerNumero leaves the other at zero.
    bool inteiro;
    qint64 n;
    double d;
};

// Gathers the digits as one whole number and counts those after the point: 12.50 gives n = 1250
// and decimais = 2, so 1250 / 100 = 12.5. A point with nothing after it still makes the number
// real, as in 5. which gives 5.0.
NumeroLido lerNumero(QStringView s)
{
    // Whole numbers and plain decimals of up to 15 digits are read here: both the digits
    // and the power of ten are exact doubles, so one division rounds correctly.
    static const double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qint64 n = 0;
    // decimais stays -1 until a point is seen. It can never exceed digitos, which stops at 15, so
    // the index into potencias stays within its 16 entries.
    int digitos = 0, decimais = -1;
    for (const QChar ch : s) {
        const ushort c = ch.unicode();
        if (c == '.' && decimais < 0) {
            decimais = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++digitos > 15) return {false, 0, s.toDouble()};
        n = n * 10 + (c - '0');
        if (decimais >= 0) ++decimais;
    }
    if (decimais < 0) return {true, n, 0};
    return {false, 0, double(n) / potencias[decimais]};
}

QVariant valorNumero(QStringView s)
{
    const NumeroLido l = lerNumero(s);
    return l.inteiro ? QVariant(qlonglong(l.n)) : QVariant(l.d);
}

// Writes the value as an SQL literal with inner quotes doubled, so d'água becomes 'd''água' and
// the quote does not end the literal early.
void textoLiteral(QString& saida, const QString& valor)
{
    saida += QLatin1Char('\'');
    for (const QChar c : valor) {
        if (c == QLatin1Char('\'')) saida += QLatin1Char('\'');
        saida += c;
    }
    saida += QLatin1Char('\'');
}

// 0 and 1 stay in the text: SQLite's planner takes a column compared with one of them
// for a yes/no flag that half the rows match, where a bound value looks selective and
// can turn a join order around (a small table scanned outside a large one). Few
// shapes differ only in these two numbers, so the statement cache loses little.
bool numeroDoPlanejador(QStringView numero)
{
    // The number is judged as written: 01, 1.0 and 10 are bound, only the single characters 0 and
    // 1 stay.
    return numero.size() == 1 && (numero.at(0) == QLatin1Char('0') || numero.at(0) == QLatin1Char('1'));
}

// One entry per token, indexed like the token list. traduzirDml sizes the arrays and its output
// loop reads them.
struct Marcas {
    QVarLengthArray<quint8, 128> abrirConcat;  // tv_concat( openings before the token
    QVarLengthArray<quint8, 128> fecharConcat; // ) after the token
    QVarLengthArray<bool, 128> omitir;
};

// Finds the chains a & b & c at each depth and marks where tv_concat( and ) go.
void marcarConcatenacoes(const QString& sql, const Tokens& tk, int n, Marcas& m)
{
    // State of the operand being read at one parenthesis depth: the token where it starts and
    // whether an & was met in it.
    struct Nivel {
        int inicio;
        bool temE;
    };
    QVarLengthArray<Nivel, 16> niveis;
    niveis.push_back({0, false});
    // Ends the current operand at token fim. Only one that held an & gets marks; the others pass
    // unchanged. In x = a & b the tokens are numbered 0 to 4: the operand restarts at 2 after the
    // =, and the end of the statement closes it at 4, giving x = tv_concat(a , b).
    auto fechar = [&](int fim) {
        Nivel& nv = niveis.back();
        if (nv.temE) {
            if (fim < nv.inicio) falharNaInstrucao(QStringLiteral("Operador & sem operando na instrução SQL."));
            m.abrirConcat[nv.inicio]++;
            m.fecharConcat[fim]++;
        }
    };
    for (int i = 0; i < n; ++i) {
        const Token& t = tk[i];
        if (t.tipo == TipoToken::Abre) {
            // A parenthesis starts a chain of its own and the outer one waits on the stack. So a &
            // (b & c) becomes tv_concat(a , (tv_concat(b , c))), with the outer call closing after
            // the parenthesis.
            niveis.push_back({i + 1, false});
        } else if (t.tipo == TipoToken::Fecha) {
            fechar(i - 1);
            // The bottom level is never removed, since niveis.back() must stay valid for the
            // tokens that follow.
            if (niveis.size() > 1) niveis.pop_back();
        } else if (ehOperador(sql, t, QLatin1String("&"))) {
            Nivel& nv = niveis.back();
            // LEFT and RIGHT also belong to joins, where they end an operand. Followed by a
            // parenthesis they are functions and may stand as the right side of &.
            const bool funcao = i + 2 < n && tk[i + 2].tipo == TipoToken::Abre
                                && ((tk[i + 1].palavra == Palavra::Left) || (tk[i + 1].palavra == Palavra::Right));
            if (i == nv.inicio || i + 1 >= n || (encerraOperando(sql, tk[i + 1]) && !funcao)
                || tk[i + 1].tipo == TipoToken::Fecha)
                falharNaInstrucao(QStringLiteral("Operador & sem operando na instrução SQL."));
            nv.temE = true;
        } else if (encerraOperando(sql, t)
                   && !(((t.palavra == Palavra::Left) || (t.palavra == Palavra::Right)) && i + 1 < n && tk[i + 1].tipo == TipoToken::Abre)) {
            fechar(i - 1);
            niveis.back() = {i + 1, false};
        }
    }
    // The last operand has no ending word after it, so it is closed here.
    fechar(n - 1);
}

} // namespace

// Parameters are taken by position, one for each ? token, and their values are mixed with those of
// the literals in the order in which the marks appear in the text. Throws ErroBD on forms it does
// not support.
DmlTraduzida traduzirDml(const QString& sql, const Tokens& tk, const QVariantList& parametros)
{
    // Trailing semicolons are left out by lowering n, which bounds the loops below. One that
    // remains before n separates two statements and is refused.
    int n = int(tk.size());
    while (n > 0 && tk[n - 1].tipo == TipoToken::PontoVirgula) --n;
    for (int i = 0; i < n; ++i)
        if (tk[i].tipo == TipoToken::PontoVirgula)
            falharNaInstrucao(QStringLiteral("Só uma instrução SQL pode ser executada por vez."));

    Marcas m;
    m.abrirConcat.resize(n);
    m.fecharConcat.resize(n);
    m.omitir.resize(n);
    // Resizing a QVarLengthArray of plain types need not set the new elements, and the
    // concatenation marks are incremented in place, so they must start at zero.
    std::fill(m.abrirConcat.begin(), m.abrirConcat.end(), 0);
    std::fill(m.fecharConcat.begin(), m.fecharConcat.end(), 0);
    std::fill(m.omitir.begin(), m.omitir.end(), false);

    // Most of the marking work is spared when the statement holds no & at all.
    bool temE = false;
    for (int i = 0; i < n; ++i)
        if (tk[i].tipo == TipoToken::Operador && sql.at(tk[i].inicio) == QLatin1Char('&')) {
            temE = true;
            break;
        }
    if (temE) marcarConcatenacoes(sql, tk, n, m);

    // DELETE * FROM t and DELETE t.* FROM t.
    if (n > 2 && (tk[0].palavra == Palavra::Delete)) {
        // SQLite's DELETE takes no column list, so both forms must come out as DELETE FROM t.
        if (ehOperador(sql, tk[1], QLatin1String("*")))
            m.omitir[1] = true;
        else if (n > 4 && tk[2].tipo == TipoToken::Ponto && ehOperador(sql, tk[3], QLatin1String("*")))
            m.omitir[1] = m.omitir[2] = m.omitir[3] = true;
    }

    DmlTraduzida r;
    r.sql.reserve(sql.size() + 16);
    r.valores.reserve(16);
    int proximoParametro = 0;
    int profundidade = 0;
    // From ORDER BY or GROUP BY on, literals stay in the text: there a number names a
    // column. The shape reader follows the same rule.
    bool literaisNoTexto = false;
    // Pending LIMIT of a SELECT TOP, by depth.
    std::vector<QStringView> limites(1);

    // Blanks follow the tokens, not the source, so the text of a shape never varies.
    const Token* anterior = nullptr;
    // Writes the blank due before a token. None goes before a comma, a point or a closing
    // parenthesis, nor between a name and its opening parenthesis, so Count ( x ) and Count(x)
    // both give Count(x). Omitted tokens never become anterior and leave no double blank.
    auto espaco = [&](const Token& t) {
        if (!anterior) return;
        const bool junto = t.tipo == TipoToken::Virgula || t.tipo == TipoToken::Fecha || t.tipo == TipoToken::Ponto
                           || t.tipo == TipoToken::PontoVirgula || anterior->tipo == TipoToken::Abre || anterior->tipo == TipoToken::Ponto
                           || (t.tipo == TipoToken::Abre && (anterior->tipo == TipoToken::Nome || anterior->tipo == TipoToken::NomeDelimitado));
        if (!junto) r.sql += QLatin1Char(' ');
    };
    // Writes the limit kept for a depth and clears it, so that a later subquery at the same depth
    // does not inherit it. The size test is needed because the list grows only when a TOP is met.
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
            // The limit must go inside the subquery, hence before the parenthesis is written and
            // before the depth drops.
            fecharLimite(profundidade);
            if (profundidade > 0) --profundidade;
        }
        espaco(t);
        for (int k = 0; k < m.abrirConcat[i]; ++k) r.sql += QLatin1String("tv_concat(");

        const bool literalNoTexto = literaisNoTexto;
        switch (t.tipo) {
        case TipoToken::Nome: {
            // These two tests keep ordinary names out of the rewrites below: t.True remains a
            // column, and Date without a parenthesis is copied as a name.
            const bool chamada = i + 1 < n && tk[i + 1].tipo == TipoToken::Abre;
            const bool qualificado = i > 0 && tk[i - 1].tipo == TipoToken::Ponto;
            if (!qualificado && !chamada && ((t.palavra == Palavra::True) || (t.palavra == Palavra::False))) {
                r.sql += t.palavra == Palavra::True ? QLatin1Char('1') : QLatin1Char('0');
            } else if (!qualificado && (t.palavra == Palavra::Mod)) {
                r.sql += QLatin1Char('%');
            } else if (chamada && !qualificado && (t.palavra == Palavra::Left)) {
                r.sql += QLatin1String("tv_left");
            } else if (chamada && !qualificado && (t.palavra == Palavra::Right)) {
                r.sql += QLatin1String("tv_right");
            } else if (chamada && !qualificado
                       && ((t.palavra == Palavra::Format) || (t.palavra == Palavra::Now) || (t.palavra == Palavra::Date) || (t.palavra == Palavra::Time))) {
                falharNaInstrucao(QStringLiteral("Função não suportada pelo banco de dados desktop: ")
                                  + valorNome(sql, t) + QStringLiteral(" (use os construtores de literais)."));
            } else {
                if ((t.palavra == Palavra::Select)) {
                    // TOP may follow DISTINCT or ALL. SELECT DISTINCT TOP 3 a FROM t becomes
                    // SELECT DISTINCT a FROM t LIMIT 3: the number is kept for the end of the
                    // SELECT, and marking both tokens as omitted works because the loop has yet to
                    // reach them.
                    int j = i + 1;
                    if (j < n && ((tk[j].palavra == Palavra::Distinct) || (tk[j].palavra == Palavra::All))) ++j;
                    if (j + 1 < n && (tk[j].palavra == Palavra::Top)) {
                        if (tk[j + 1].tipo != TipoToken::Numero || (j + 2 < n && (tk[j + 2].palavra == Palavra::Percent)))
                            falharNaInstrucao(
                                QStringLiteral("Forma de TOP não suportada pelo banco de dados desktop."));
                        if (int(limites.size()) <= profundidade) limites.resize(profundidade + 1);
                        limites[profundidade] = texto(sql, tk[j + 1]);
                        m.omitir[j] = m.omitir[j + 1] = true;
                    }
                } else if (((t.palavra == Palavra::Union) || (t.palavra == Palavra::Except) || (t.palavra == Palavra::Intersect))
                           && profundidade < int(limites.size()) && !limites[profundidade].isEmpty()) {
                    falharNaInstrucao(
                        QStringLiteral("SELECT TOP dentro de UNION não é suportado pelo banco de dados desktop."));
                } else if (((t.palavra == Palavra::Order) || (t.palavra == Palavra::Group)) && i + 1 < n && (tk[i + 1].palavra == Palavra::By)) {
                    literaisNoTexto = true;
                }
                // Quoted, the word is read by SQLite as an identifier and not as its keyword. A
                // call is left bare, since the name before a parenthesis is a function.
                if (!chamada && t.palavra == Palavra::ReservadaSqlite) {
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
            // A date is handed on as text as well, so both kinds share the same binding and
            // quoting.
            const QString v = t.tipo == TipoToken::Texto ? valorTextoSemCopia(sql, t) : valorData(sql, t);
            if (literalNoTexto) {
                textoLiteral(r.sql, v);
            } else {
                r.sql += QLatin1Char('?');
                r.valores.push_back(QVariant(v));
            }
            break;
        }
        case TipoToken::Numero:
            if (literalNoTexto || numeroDoPlanejador(texto(sql, t))) {
                r.sql += texto(sql, t);
            } else {
                r.sql += QLatin1Char('?');
                r.valores.push_back(valorNumero(texto(sql, t)));
            }
            break;
        case TipoToken::Parametro:
            if (proximoParametro >= parametros.size())
                falharNaInstrucao(QStringLiteral("A instrução SQL pede mais parâmetros do que os informados."));
            r.sql += QLatin1Char('?');
            r.valores.push_back(parametros.at(proximoParametro++));
            break;
        case TipoToken::Operador:
            if (sql.at(t.inicio) == QLatin1Char('&')) {
                r.sql += QLatin1Char(',');
            } else {
                // In SQLite + is arithmetic and would turn texts into numbers without an error.
                // The test looks at the neighbouring tokens, so it acts when a text literal stands
                // right beside the +.
                if (sql.at(t.inicio) == QLatin1Char('+')
                    && ((i > 0 && tk[i - 1].tipo == TipoToken::Texto) || (i + 1 < n && tk[i + 1].tipo == TipoToken::Texto)))
                    falharNaInstrucao(QStringLiteral(
                        "Use & para juntar textos: + com texto não é suportado pelo banco de dados desktop."));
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
    if (profundidade != 0) falharNaInstrucao(QStringLiteral("Parênteses desbalanceados na instrução SQL."));
    // The limit of the outermost SELECT has no parenthesis to trigger it and goes at the very end.
    fecharLimite(0);
    if (proximoParametro != parametros.size())
        falharNaInstrucao(QStringLiteral("Foram informados mais parâmetros do que a instrução SQL usa."));
    return r;
}

namespace {

// Compares ignoring ASCII case; palavra must be in capitals. The final test for the terminator
// rejects a mere prefix, such as OR against ORDER.
bool mesmaPalavra(const QChar* s, int n, const char* palavra)
{
    for (int i = 0; i < n; ++i) {
        ushort c = s[i].unicode();
        if (c >= 'a' && c <= 'z') c -= 32;
        if (c != ushort(palavra[i])) return false;
    }
    return palavra[n] == 0;
}

// Classes of the shape reader's characters: every character from 0x80 on belongs to a name.
enum ClasseForma : quint8 { kOutroForma, kBrancoForma, kNomeForma, kDigitoForma };

struct ClassesForma {
    // Characters not set below keep zero, which is kOutroForma: operators, quotes, brackets and
    // punctuation.
    quint8 ascii[128] = {};
    constexpr ClassesForma()
    {
        for (int c = 'a'; c <= 'z'; ++c) ascii[c] = ascii[c - 32] = kNomeForma;
        for (int c = '0'; c <= '9'; ++c) ascii[c] = kDigitoForma;
        ascii[int('_')] = ascii[int('$')] = kNomeForma;
        ascii[int(' ')] = ascii[int('\t')] = ascii[int('\n')] = ascii[int('\r')] = kBrancoForma;
    }
};
constexpr ClassesForma kClassesForma;

// The range test must come first, as the table has only 128 entries.
inline quint8 classeForma(ushort u) { return u < 0x80 ? kClassesForma.ascii[u] : quint8(kNomeForma); }

// Reads WHERE x = 5 AND y = 'a' into the text WHERE x = ? AND y = ?, then a NUL and the kinds nt,
// with 5 and a in literais. Letter case and the presence of a blank are kept, so x=5 and x = 5
// have different shapes. The literals point into sql, into forma.espaco and at parametros; both
// arguments must outlive their use.
bool lerFormaOuFalhar(const QString& sql, const QVariantList& parametros, FormaDml& forma)
{
    const QChar* s = sql.constData();
    const int n = sql.size();
    // The shape is never longer than the statement: write it in place.
    forma.texto.resize(n);
    QChar* saida = forma.texto.data();
    int pos = 0;
    forma.literais.clear();
    // One letter per literal, in order: statements whose literals differ in kind (a
    // text where the other has a number) translate differently and must not share.
    QVarLengthArray<QChar, 32> tipos;
    int proximoParametro = 0;
    bool literaisNoTexto = false;
    bool branco = false;
    bool ordemOuGrupo = false; // the last word was ORDER or GROUP
    // Relies on the order of the ClasseForma values: names and digits come last, so one comparison
    // covers both.
    auto simples = [](ushort u) { return classeForma(u) >= kNomeForma; };
    // Dates and texts with doubled quotes, written one after another: a valid date literal
    // takes at least ten characters of the statement and gives at most nineteen, a text
    // fewer than it takes, so the room never has to grow.
    QChar* espaco = nullptr;
    int espacoUsado = 0;
    // The buffer is sized once, at the first need, and must not be resized during the scan:
    // earlier literals hold views into it that would be left dangling.
    auto reservar = [&] {
        if (!espaco) {
            forma.espaco.resize(2 * qsizetype(n) + kTamanhoDataIso);
            espaco = forma.espaco.data();
        }
        return espaco + espacoUsado;
    };
    // The reference is good only until the next literal is added, which may move the list.
    auto literal = [&](LiteralForma::Tipo tipo) -> LiteralForma& {
        LiteralForma& l = forma.literais.emplace_back();
        l.tipo = tipo;
        return l;
    };
    auto copiar = [&](int inicio, int fim) {
        std::memcpy(saida + pos, s + inicio, size_t(fim - inicio) * sizeof(QChar));
        pos += fim - inicio;
    };
    int i = 0;
    while (i < n) {
        const ushort c = s[i].unicode();
        const quint8 classe = classeForma(c);
        if (classe == kBrancoForma) {
            branco = true;
            ++i;
            continue;
        }
        // A run of blanks is written as one, and only once another character follows, so blanks at
        // either end of the statement vanish.
        if (branco && pos > 0) saida[pos++] = QLatin1Char(' ');
        branco = false;
        const int inicio = i;
        if (classe == kNomeForma) {
            while (i < n && simples(s[i].unicode())) ++i;
            const int tamanho = i - inicio;
            // Blanks and line breaks may stand between the two words, since they leave
            // ordemOuGrupo untouched. Once set, literaisNoTexto holds to the end of the statement.
            if (ordemOuGrupo && tamanho == 2 && mesmaPalavra(s + inicio, 2, "BY")) literaisNoTexto = true;
            ordemOuGrupo =
                tamanho == 5 && (mesmaPalavra(s + inicio, 5, "ORDER") || mesmaPalavra(s + inicio, 5, "GROUP"));
            copiar(inicio, i);
            continue;
        }
        if (c == '\'' || c == '"' || c == '#') {
            // An opening quote or # without its partner is left to the full reader.
            const int fim = sql.indexOf(QChar(c), i + 1);
            if (fim < 0) return false;
            i = fim + 1;
            bool duplicada = false;
            if (c != '#') {
                while (i < n && s[i].unicode() == c) { // a doubled quote inside the text
                    duplicada = true;
                    const int outro = sql.indexOf(QChar(c), i + 1);
                    if (outro < 0) return false;
                    i = outro + 1;
                }
            }
            // Copied with its quotes, the literal becomes part of the shape, so statements that
            // differ in it do not share one. The flag is cleared here because continue skips the
            // reset at the end of the loop.
            if (literaisNoTexto) {
                copiar(inicio, i);
                ordemOuGrupo = false;
                continue;
            }
            saida[pos++] = QLatin1Char('?');
            LiteralForma& l = literal(LiteralForma::Tipo::Texto);
            if (c == '#') {
                Token t{TipoToken::Data};
                t.inicio = inicio;
                t.tamanho = i - inicio;
                QChar* iso = reservar();
                const int tamanho = escreverDataIso(sql, t, iso);
                l.texto = QStringView(iso, tamanho);
                espacoUsado += tamanho;
            } else if (duplicada) {
                QChar* destino = reservar();
                int k = 0;
                // Copies the inside and skips the second quote of each pair. For '''' the bounds
                // are 1 and 3: the quote at 1 is copied, the one at 2 skipped, and the result is a
                // single quote.
                for (int j = inicio + 1; j < i - 1; ++j) {
                    destino[k++] = s[j];
                    if (s[j].unicode() == c) ++j; // the second of the pair
                }
                l.texto = QStringView(destino, k);
                espacoUsado += k;
            } else {
                // Without doubled quotes the text can be used where it lies, so nothing is copied.
                // An empty literal gives a view of length zero.
                l.texto = QStringView(s + inicio + 1, i - inicio - 2);
            }
            tipos.push_back(QLatin1Char(c == '#' ? 'd' : 't'));
        } else if (c == '[') {
            // Copied whole, since blanks, quotes and digits inside the brackets belong to the
            // name.
            const int fim = sql.indexOf(QLatin1Char(']'), i + 1);
            if (fim < 0) return false;
            i = fim + 1;
            copiar(inicio, i);
        } else if (classe == kDigitoForma
                   || (c == '.' && i + 1 < n && classeForma(s[i + 1].unicode()) == kDigitoForma)) {
            // May read no digit at all, which is how .5 passes: the first call stops at the point
            // and the second takes the 5.
            auto digitos = [&] { while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') ++i; };
            digitos();
            if (i < n && s[i].unicode() == '.') {
                ++i;
                digitos();
            }
            // Exponents and oddities: the full reader decides.
            if (i < n && (simples(s[i].unicode()) || s[i].unicode() == '.')) return false;
            if (literaisNoTexto || numeroDoPlanejador(QStringView(s + inicio, i - inicio))) {
                copiar(inicio, i);
            } else {
                saida[pos++] = QLatin1Char('?');
                const NumeroLido numero = lerNumero(QStringView(s + inicio, i - inicio));
                LiteralForma& l = literal(numero.inteiro ? LiteralForma::Tipo::Inteiro : LiteralForma::Tipo::Real);
                l.inteiro = numero.n;
                l.real = numero.d;
                // Whole and decimal numbers share one letter, because either is translated to the
                // same ? and only the bound value differs.
                tipos.push_back(QLatin1Char('n'));
            }
        } else if (c == '?') {
            // A count that does not match, here or at the return, gives false instead of an error.
            if (proximoParametro >= parametros.size()) return false;
            saida[pos++] = QLatin1Char('?');
            literal(LiteralForma::Tipo::Parametro).parametro = &parametros.at(proximoParametro++);
            tipos.push_back(QLatin1Char('p'));
            ++i;
        } else if ((c == '-' && i + 1 < n && s[i + 1].unicode() == '-') || (c == '/' && i + 1 < n && s[i + 1].unicode() == '*')) {
            return false; // comments: the full reader
        } else {
            saida[pos++] = QChar(c);
            ++i;
        }
        ordemOuGrupo = false;
    }
    // Cuts the unused room. From here on saida must not be used, because appending may move the
    // buffer.
    forma.texto.truncate(pos);
    // After the last NUL: the kinds hold none, so the text and the kinds never run together.
    forma.texto += QChar(0);
    forma.texto.append(tipos.constData(), tipos.size());
    return proximoParametro == parametros.size();
}

} // namespace

// Builds the list in the order of the literals. Texts and parameters are copied into it, so the
// result no longer depends on the statement, but the call itself must come while the statement and
// the parameters still exist.
QVariantList FormaDml::valores() const
{
    QVariantList r;
    r.reserve(qsizetype(literais.size()));
    for (const LiteralForma& l : literais) {
        switch (l.tipo) {
        case LiteralForma::Tipo::Inteiro: r.push_back(QVariant(qlonglong(l.inteiro))); break;
        case LiteralForma::Tipo::Real: r.push_back(QVariant(l.real)); break;
        case LiteralForma::Tipo::Texto: r.push_back(QVariant(l.texto.toString())); break;
        case LiteralForma::Tipo::Parametro: r.push_back(*l.parametro); break;
        }
    }
    return r;
}

// On false, forma may hold a partly read shape and must not be used.
bool lerForma(const QString& sql, const QVariantList& parametros, FormaDml& forma)
{
    try {
        return lerFormaOuFalhar(sql, parametros, forma);
    } catch (const ErroBD&) {
        return false; // the full reader reports it
    }
}

} // namespace db::acesso
