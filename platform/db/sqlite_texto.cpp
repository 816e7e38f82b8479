#include "platform/db/sqlite_texto.h"

#include "platform/db/acesso_ddl.h"
#include "platform/db/erro.h"

#include <sqlite3.h>

#include <string>
#include <unordered_map>

namespace db::sqlite {

namespace {

QString semAcentos(QStringView s)
{
    const QString d = s.toString().normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r;
}

int sinal(int v) { return (v > 0) - (v < 0); }

int ascii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

int colacao(void*, int na, const void* pa, int nb, const void* pb)
{
    const auto* a = static_cast<const unsigned char*>(pa);
    const auto* b = static_cast<const unsigned char*>(pb);
    bool simples = true;
    for (int i = 0; i < na && simples; ++i) simples = a[i] < 0x80;
    for (int i = 0; i < nb && simples; ++i) simples = b[i] < 0x80;
    if (simples) {
        const int n = qMin(na, nb);
        for (int i = 0; i < n; ++i) {
            const int d = ascii(a[i]) - ascii(b[i]);
            if (d) return d;
        }
        return na - nb;
    }
    // A sort compares each text with a dozen others: the keys of the texts seen lately are kept
    // (per thread, as SQLite calls from the connection's thread), and their making is most of
    // a comparison's cost.
    thread_local std::unordered_map<std::string, ChavesTexto> guardadas;
    if (guardadas.size() >= 32768) guardadas.clear();
    const auto chaves = [](const unsigned char* p, int n) -> const ChavesTexto& {
        std::string bytes(reinterpret_cast<const char*>(p), size_t(n));
        auto it = guardadas.find(bytes);
        if (it == guardadas.end())
            it =
                guardadas.emplace(std::move(bytes), chavesTexto(QString::fromUtf8(reinterpret_cast<const char*>(p), n)))
                    .first;
        return it->second;
    };
    const ChavesTexto& ca = chaves(a, na);
    return compararChaves(ca, chaves(b, nb));
}

QString textoArg(sqlite3_value* v)
{
    const void* p = sqlite3_value_text16(v);
    return QString(static_cast<const QChar*>(p), sqlite3_value_bytes16(v) / int(sizeof(QChar)));
}

void resultado(sqlite3_context* ctx, const QString& s)
{
    sqlite3_result_text16(ctx, s.utf16(), static_cast<int>(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

bool algumNulo(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (algumNulo(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = textoArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, combina(textoArg(argv[1]), textoArg(argv[0]), escape) ? 1 : 0);
}

void fnMaiusculas(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultado(ctx, textoArg(argv[0]).toUpper());
}

void fnMinusculas(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultado(ctx, textoArg(argv[0]).toLower());
}

void fnTamanho(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, textoArg(argv[0]).size());
}

void fnMeio(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (algumNulo(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 inicio = sqlite3_value_int64(argv[1]);
    const qint64 tamanho = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
    if (inicio < 1 || (argc > 2 && tamanho < 0)) {
        sqlite3_result_error(ctx, "Mid: argumento inválido", -1);
        return;
    }
    resultado(ctx, textoArg(argv[0]).mid(inicio - 1, tamanho));
}

void fnEsquerda(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (algumNulo(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        sqlite3_result_error(ctx, "Left: argumento inválido", -1);
        return;
    }
    resultado(ctx, textoArg(argv[0]).left(n));
}

void fnDireita(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (algumNulo(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        sqlite3_result_error(ctx, "Right: argumento inválido", -1);
        return;
    }
    resultado(ctx, textoArg(argv[0]).right(n));
}

// a & b: Null joins as an empty text; only Null & Null is Null.
void fnConcatenar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QByteArray r;
    bool algum = false;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) continue;
        algum = true;
        r.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
    }
    if (!algum) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_text(ctx, r.constData(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

} // namespace

ChavesTexto chavesTexto(QStringView texto)
{
    return {semAcentos(texto).toCaseFolded(), texto.toString().toCaseFolded()};
}

int compararChaves(const ChavesTexto& a, const ChavesTexto& b)
{
    const int base = a.semAcentos.compare(b.semAcentos);
    if (base) return sinal(base);
    return sinal(a.dobrado.compare(b.dobrado));
}

int compararTexto(QStringView a, QStringView b) { return compararChaves(chavesTexto(a), chavesTexto(b)); }

bool combina(QStringView textoOriginal, QStringView padraoOriginal, QChar escape)
{
    const QString texto = textoOriginal.toString().toCaseFolded();
    const QString padrao = padraoOriginal.toString().toCaseFolded();
    const QChar esc = escape.isNull() ? QChar() : escape.toCaseFolded();
    int t = 0, p = 0;
    int voltaPadrao = -1, voltaTexto = -1;
    const int nt = texto.size(), np = padrao.size();
    while (t < nt) {
        if (p < np) {
            QChar c = padrao.at(p);
            if (!esc.isNull() && c == esc && p + 1 < np) {
                if (padrao.at(p + 1) == texto.at(t)) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == QLatin1Char('%')) {
                voltaPadrao = ++p;
                voltaTexto = t;
                continue;
            } else if (c == QLatin1Char('_') || c == texto.at(t)) {
                ++p;
                ++t;
                continue;
            }
        }
        if (voltaPadrao < 0) return false;
        p = voltaPadrao;
        t = ++voltaTexto;
    }
    while (p < np && padrao.at(p) == QLatin1Char('%')) ++p;
    return p == np;
}

void registrarFuncoesTexto(sqlite3* db)
{
    auto verificar = [db](int rc) {
        if (rc != SQLITE_OK)
            throw ErroBD(TipoErro::Outro, QStringLiteral("Não foi possível preparar o banco de dados: ")
                                              + QString::fromUtf8(sqlite3_errmsg(db)));
    };
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    verificar(sqlite3_create_collation(db, acesso::kColacaoTexto, SQLITE_UTF8, nullptr, colacao));
    verificar(sqlite3_create_function(db, "like", 2, det, nullptr, fnLike, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "like", 3, det, nullptr, fnLike, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "ucase", 1, det, nullptr, fnMaiusculas, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "lcase", 1, det, nullptr, fnMinusculas, nullptr, nullptr));
    // SQLite's own fold ASCII only: 'são' would not meet a parameter upper-cased here.
    verificar(sqlite3_create_function(db, "upper", 1, det, nullptr, fnMaiusculas, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "lower", 1, det, nullptr, fnMinusculas, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "len", 1, det, nullptr, fnTamanho, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "mid", 2, det, nullptr, fnMeio, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "mid", 3, det, nullptr, fnMeio, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "tv_left", 2, det, nullptr, fnEsquerda, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "tv_right", 2, det, nullptr, fnDireita, nullptr, nullptr));
    verificar(sqlite3_create_function(db, "tv_concat", -1, det, nullptr, fnConcatenar, nullptr, nullptr));
}

} // namespace db::sqlite
