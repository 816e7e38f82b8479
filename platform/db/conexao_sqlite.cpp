#include "platform/db/conexao_sqlite.h"

#include "platform/db/acesso_dml.h"
#include "platform/db/linhas_memoria.h"
#include "platform/db/sqlite_texto.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <QUrl>
#include <sys/stat.h>
#include <malloc.h>
#include <sqlite3.h>

namespace db {

namespace {

// Beyond this many statement shapes the cache starts again.
constexpr int kLimiteCache = 256;

[[noreturn]] void falhar(const QString& texto) { throw ErroBD(TipoErro::Outro, texto); }

enum class Tipo { Consulta, Escrita, Estrutura };

Tipo tipoInstrucao(const QString& sql, const acesso::Tokens& tk, sqlite::Verbo& verbo)
{
    verbo = sqlite::Verbo::Outro;
    if (tk.empty()) falhar(QStringLiteral("Instrução SQL vazia."));
    const acesso::Token& t = tk.front();
    if (acesso::eh(sql, t, "SELECT") || t.tipo == acesso::TipoToken::Abre) return Tipo::Consulta;
    if (acesso::eh(sql, t, "INSERT")) {
        verbo = sqlite::Verbo::Inserir;
        return Tipo::Escrita;
    }
    if (acesso::eh(sql, t, "UPDATE")) {
        verbo = sqlite::Verbo::Atualizar;
        return Tipo::Escrita;
    }
    if (acesso::eh(sql, t, "DELETE")) {
        verbo = sqlite::Verbo::Excluir;
        return Tipo::Escrita;
    }
    if (acesso::eh(sql, t, "CREATE") || acesso::eh(sql, t, "DROP") || acesso::eh(sql, t, "ALTER"))
        return Tipo::Estrutura;
    falhar(QStringLiteral("Instrução SQL não suportada pelo banco de dados desktop: ")
           + acesso::texto(sql, t).toString());
}

// Leaves a cached statement ready for its next use.
struct Liberar {
    sqlite3_stmt* st;
    ~Liberar()
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

// SQLite frees and takes again large buffers around its statements; glibc hands the top of the
// heap back to the system on each such free, a system call with a TLB flush every time, which
// made a schema upgrade about eight times slower. Freed memory up to this size stays with us.
// Setting the trim threshold also freezes glibc's mmap threshold at 128 KB, so every larger buffer
// (a file read, an NF-e's text) would be a fresh mapping paid in page faults: it is raised too.
void manterMemoriaLiberada()
{
    static const bool feito = mallopt(M_TRIM_THRESHOLD, 64 << 20) != 0 && mallopt(M_MMAP_THRESHOLD, 32 << 20) != 0;
    (void)feito;
}

} // namespace

ConexaoSqlite::ConexaoSqlite(const ParametrosConexao& p) : arquivo_(p.arquivo)
{
    manterMemoriaLiberada();
    if (!p.criarSeAusente && !QFileInfo::exists(p.arquivo))
        falhar(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(p.arquivo));
    int flags = (p.somenteLeitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (p.criarSeAusente && !p.somenteLeitura) flags |= SQLITE_OPEN_CREATE;
    QByteArray nome = p.arquivo.toUtf8();
    if (p.somenteLeitura) {
        // A FIFO or a device would hang the open or feed it without end.
        struct stat st {};
        if (::stat(nome.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            falhar(QStringLiteral("O arquivo '%1' não é um arquivo comum.").arg(p.arquivo));
        // Immutable: no lock taken, no hot journal rolled back, no WAL or -shm written beside it.
        nome = QUrl::fromLocalFile(QFileInfo(p.arquivo).absoluteFilePath()).toString(QUrl::FullyEncoded).toUtf8()
               + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
        limiteConsultaMs_ = p.limiteConsultaMs;
    }
    const int rc = sqlite3_open_v2(nome.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        falhar(QStringLiteral("Não foi possível abrir o arquivo '%1' (%2).").arg(p.arquivo, msg));
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, p.tempoEsperaMs);
        // Double quotes name things only; a text in them is a literal of the dialect.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite::registrarFuncoesTexto(db_);
        if (limiteConsultaMs_ > 0) {
            iniciarPasso();
            sqlite3_progress_handler(db_, 1000, &ConexaoSqlite::progresso, this);
        }
        try {
            // A file only read from keeps its journal mode; reading its schema tells a database apart.
            sqlite::escalar(db_, p.somenteLeitura ? QStringLiteral("PRAGMA schema_version")
                                                  : QStringLiteral("PRAGMA journal_mode=DELETE"));
        } catch (const ErroBD& e) {
            if ((e.codigoNativo() & 0xff) == SQLITE_NOTADB)
                falhar(QStringLiteral("O arquivo '%1' não é um banco de dados válido.").arg(p.arquivo));
            throw;
        }
        sqlite::executar(db_, QStringLiteral("PRAGMA foreign_keys=ON"));
        cacheInicial_ = sqlite::escalar(db_, QStringLiteral("PRAGMA cache_size")).toLongLong();
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

ConexaoSqlite::~ConexaoSqlite() { fechar(); }

void ConexaoSqlite::definirCachePaginas(int kib)
{
    exigirAberta();
    const qlonglong tamanho = kib > 0 ? -qlonglong(kib) : cacheInicial_;
    sqlite::executar(db_, QStringLiteral("PRAGMA cache_size=%1").arg(tamanho));
}

void ConexaoSqlite::exigirAberta() const
{
    if (!db_) falhar(QStringLiteral("A conexão com o banco de dados está fechada."));
}

int ConexaoSqlite::progresso(void* conexao)
{
    const auto* c = static_cast<const ConexaoSqlite*>(conexao);
    return std::chrono::steady_clock::now() - c->inicioPasso_ > std::chrono::milliseconds(c->limiteConsultaMs_) ? 1 : 0;
}

void ConexaoSqlite::falharPasso(int codigo, sqlite::Verbo verbo)
{
    if (codigo == SQLITE_INTERRUPT && limiteConsultaMs_ > 0)
        falhar(QStringLiteral("A consulta ao arquivo '%1' passou de %2 segundos e foi interrompida.")
                   .arg(arquivo_)
                   .arg(limiteConsultaMs_ / 1000.0, 0, 'g', 3));
    falharNoBanco(codigo, verbo);
}

void ConexaoSqlite::falharNoBanco(int codigo, sqlite::Verbo verbo)
{
    ErroBD e = sqlite::erro(db_, codigo, verbo);
    if (emTransacao_ && sqlite3_get_autocommit(db_)) {
        // SQLite ended the transaction itself (disk full, I/O): say so, and make the
        // caller's commit fail instead of reporting success.
        emTransacao_ = false;
        transacaoPerdida_ = true;
        e = ErroBD(e.tipo(), e.descricao() + QStringLiteral(" A transação foi desfeita pelo banco de dados."),
                   e.codigoNativo());
    }
    throw e;
}

sqlite3_stmt* ConexaoSqlite::preparar(const QString& sql, sqlite::Verbo verbo)
{
    if (sqlite3_stmt* st = cache_.value(sql)) return st;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare16_v2(db_, sql.utf16(), static_cast<int>(sql.size() * sizeof(QChar)), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        falharNoBanco(rc, verbo);
    }
    if (!st) falhar(QStringLiteral("Instrução SQL vazia."));
    if (cache_.size() >= kLimiteCache) limparCache();
    cache_.insert(sql, st);
    return st;
}

const ConexaoSqlite::Leitura& ConexaoSqlite::leitura(sqlite3_stmt* st)
{
    const int repreparos = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    auto it = leituras_.find(st);
    if (it != leituras_.end() && it->repreparos == repreparos) return *it;
    const int colunas = sqlite3_column_count(st);
    QStringList nomes;
    Leitura l;
    l.tipos.resize(colunas);
    l.repreparos = repreparos;
    for (int i = 0; i < colunas; ++i) {
        const void* nome = sqlite3_column_name16(st, i);
        nomes << QString::fromUtf16(static_cast<const char16_t*>(nome));
        l.tipos[i] = sqlite::tipoLeitura(st, i);
    }
    l.colunas = std::make_shared<const ColunasResultado>(std::move(nomes));
    return *leituras_.insert(st, std::move(l));
}

void ConexaoSqlite::limparCache()
{
    ultima_.reset();
    leituras_.clear();
    formas_.clear();
    for (sqlite3_stmt* st : std::as_const(cache_)) sqlite3_finalize(st);
    cache_.clear();
}

void ConexaoSqlite::comando(const char* sql)
{
    sqlite3_stmt* st = comandos_.value(QByteArray::fromRawData(sql, int(qstrlen(sql))));
    if (!st) {
        const int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            falharNoBanco(rc, sqlite::Verbo::Outro);
        }
        comandos_.insert(QByteArray(sql), st);
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        sqlite3_reset(st);
        falharNoBanco(rc, sqlite::Verbo::Outro);
    }
    sqlite3_reset(st);
}

sqlite3_stmt* ConexaoSqlite::prepararDml(const QString& sql, const QVariantList& parametros, Dml& dml)
{
    // The statement of the last call again (the lines of one save): its shape needs no reading.
    if (ultima_ && ultima_->parametros == parametros.size() && ultima_->sql == sql) {
        qsizetype proximo = 0;
        for (acesso::LiteralForma& l : forma_.literais)
            if (l.tipo == acesso::LiteralForma::Tipo::Parametro) l.parametro = &parametros.at(proximo++);
        dml.verbo = ultima_->forma.verbo;
        dml.escrita = ultima_->forma.escrita;
        dml.forma = &forma_;
        return ultima_->forma.st;
    }
    ultima_.reset();
    // A shape seen before reuses its translation and prepared statement.
    const bool temForma = acesso::lerForma(sql, parametros, forma_);
    const auto lembrarUltima = [&](const Forma& f) {
        for (const acesso::LiteralForma& l : forma_.literais)
            if (l.tipo == acesso::LiteralForma::Tipo::Texto) return;
        // Characters of its own: the caller's may be raw data that changes after the call.
        ultima_ = UltimaForma{QString(sql.constData(), sql.size()), parametros.size(), f};
    };
    if (temForma) {
        const auto it = formas_.constFind(forma_.texto);
        if (it != formas_.constEnd()) {
            dml.verbo = it->verbo;
            dml.escrita = it->escrita;
            dml.forma = &forma_;
            lembrarUltima(*it);
            return it->st;
        }
    }
    const acesso::Tokens tokens = acesso::separar(sql);
    const Tipo tipo = tipoInstrucao(sql, tokens, dml.verbo);
    if (tipo == Tipo::Estrutura) {
        if (dml.consulta) falhar(QStringLiteral("Instruções de estrutura não devolvem registros: use executar."));
        if (!parametros.isEmpty()) falhar(QStringLiteral("Instruções de estrutura não aceitam parâmetros."));
        executarEstrutura(sql, tokens);
        return nullptr;
    }
    dml.escrita = tipo == Tipo::Escrita;
    dml.traducao = acesso::traduzirDml(sql, tokens, parametros);
    dml.valores = &dml.traducao.valores;
    sqlite3_stmt* st = preparar(dml.traducao.sql, dml.verbo);
    // The key gets characters of its own: sharing forma_'s buffer would make every later
    // reading of a shape copy it.
    if (temForma && dml.traducao.valores == forma_.valores())
        formas_.insert(QString(forma_.texto.constData(), forma_.texto.size()), Forma{st, dml.verbo, dml.escrita});
    return st;
}

void ConexaoSqlite::vincular(sqlite3_stmt* st, const Dml& dml)
{
    if (!dml.forma) {
        sqlite::vincularTodos(db_, st, *dml.valores, textos_);
        return;
    }
    // A known shape binds its literals as read, without making values of them.
    using Tipo = acesso::LiteralForma::Tipo;
    const std::vector<acesso::LiteralForma>& literais = dml.forma->literais;
    sqlite::exigirParametros(st, qsizetype(literais.size()));
    qsizetype espaco = 0;
    for (const acesso::LiteralForma& l : literais)
        espaco += l.tipo == Tipo::Texto       ? l.texto.size() * 3
                  : l.tipo == Tipo::Parametro ? sqlite::espacoUtf8(*l.parametro)
                                              : 0;
    if (textos_.size() < espaco) textos_.resize(espaco);
    char* livre = textos_.data();
    for (int i = 0; i < int(literais.size()); ++i) {
        const acesso::LiteralForma& l = literais[size_t(i)];
        int rc = SQLITE_OK;
        switch (l.tipo) {
        case Tipo::Inteiro: rc = sqlite3_bind_int64(st, i + 1, l.inteiro); break;
        case Tipo::Real: rc = sqlite3_bind_double(st, i + 1, l.real); break;
        case Tipo::Texto: livre = sqlite::vincularTexto(db_, st, i + 1, l.texto, livre); break;
        case Tipo::Parametro: livre = sqlite::vincular(db_, st, i + 1, *l.parametro, livre); break;
        }
        if (rc != SQLITE_OK) throw sqlite::erro(db_, rc);
    }
}

int ConexaoSqlite::executar(const QString& sql, const QVariantList& parametros)
{
    exigirAberta();
    iniciarPasso();
    Dml dml;
    sqlite3_stmt* st = prepararDml(sql, parametros, dml);
    if (!st) return 0; // a structure statement, already run
    // A write outside a transaction takes the write lock first, so that it waits for
    // another workstation instead of failing on a lock upgrade.
    const bool propria = dml.escrita && !emTransacao_;
    if (propria) comando("BEGIN IMMEDIATE");
    int alterados = 0;
    try {
        {
            Liberar liberar{st};
            vincular(st, dml);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
            if (rc != SQLITE_DONE) falharPasso(rc, dml.verbo);
            alterados = dml.escrita ? sqlite3_changes(db_) : 0;
        }
        if (propria) comando("COMMIT");
    } catch (...) {
        if (propria && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return alterados;
}

// A read statement, prepared: a write here would run outside the write lock and
// transaction that executar takes.
sqlite3_stmt* ConexaoSqlite::prepararConsulta(const QString& sql, const QVariantList& parametros, Dml& dml)
{
    exigirAberta();
    iniciarPasso();
    dml.consulta = true;
    sqlite3_stmt* st = prepararDml(sql, parametros, dml);
    if (dml.escrita || !sqlite3_stmt_readonly(st))
        falhar(QStringLiteral("Só consultas devolvem registros: use executar para instruções que alteram dados."));
    return st;
}

namespace {

bool ascii(const char* t, int n)
{
    return std::all_of(t, t + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The day of a date column's "yyyy-MM-dd", as ler reads it; invalid for any other text, which
// ler reads.
QDate diaIso(const char* t, int n)
{
    if (n != 10 || t[4] != '-' || t[7] != '-') return {};
    const auto numero = [t](int inicio, int fim) {
        int v = 0;
        for (int i = inicio; i < fim; ++i) {
            if (t[i] < '0' || t[i] > '9') return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    const int ano = numero(0, 4), mes = numero(5, 7), dia = numero(8, 10);
    return ano > 0 && mes >= 0 && dia >= 0 ? QDate(ano, mes, dia) : QDate();
}

// One cell kept as the engine holds it, read as ler would read it: a text of plain ASCII from
// the engine's own bytes, without its conversion to UTF-16; a date column's day from them too;
// any other date or time column's text through ler.
void guardar(sqlite3_stmt* st, int coluna, sqlite::TipoLeitura tipo, LinhasMemoria& linhas)
{
    switch (sqlite3_column_type(st, coluna)) {
    case SQLITE_NULL: linhas.adicionarNulo(); return;
    case SQLITE_INTEGER: linhas.adicionarInteiro(sqlite3_column_int64(st, coluna)); return;
    case SQLITE_FLOAT: linhas.adicionarReal(sqlite3_column_double(st, coluna)); return;
    case SQLITE_TEXT:
        if (tipo == sqlite::TipoLeitura::Data) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, coluna));
            if (const QDate d = t ? diaIso(t, sqlite3_column_bytes(st, coluna)) : QDate(); d.isValid()) {
                linhas.adicionar(QVariant(d));
                return;
            }
        } else if (tipo == sqlite::TipoLeitura::Comum) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, coluna));
            const int n = sqlite3_column_bytes(st, coluna);
            if (t && ascii(t, n)) {
                linhas.adicionarAscii(t, n);
                return;
            }
            // Qt's decoder is several times faster than the engine's conversion to UTF-16.
            if (t) {
                linhas.adicionarUtf8(t, n);
                return;
            }
        }
        break;
    }
    linhas.adicionar(sqlite::ler(st, coluna, tipo));
}

} // namespace

Recordset ConexaoSqlite::consultar(const QString& sql, const QVariantList& parametros, Cursor cursor)
{
    Dml dml;
    sqlite3_stmt* st = prepararConsulta(sql, parametros, dml);
    Liberar liberar{st};
    vincular(st, dml);
    const sqlite::Verbo verbo = dml.verbo;

    const Leitura& l = leitura(st);
    const int colunas = int(l.tipos.size());
    const sqlite::TipoLeitura* tipos = l.tipos.constData();
    auto linhas = std::make_unique<LinhasMemoria>(l.colunas, cursor == Cursor::Cliente);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        for (int i = 0; i < colunas; ++i) guardar(st, i, tipos[i], *linhas);
    if (rc != SQLITE_DONE) falharPasso(rc, verbo);
    return Recordset(std::move(linhas));
}

namespace {

// A number column read as the engine holds it; any other value as a Recordset would convert it.
// The cell is fetched once and its type and value read from it: a long document's sums read some
// thirty cells a line.
class LinhaSqlite final : public Conexao::Linha {
public:
    LinhaSqlite(sqlite3_stmt* st, std::shared_ptr<const ColunasResultado> colunas, QVector<sqlite::TipoLeitura> tipos)
        : st_(st), colunas_(std::move(colunas)), tipos_(std::move(tipos)), dias_(size_t(tipos_.size()))
    {}
    double numero(int coluna) const override
    {
        sqlite3_value* v = sqlite3_column_value(st_, coluna);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: return sqlite3_value_double(v);
        default: return Valor(sqlite::ler(st_, coluna, sqlite::TipoLeitura::Comum)).toDouble();
        }
    }
    // A text of plain ASCII (codes, situations) comes from the engine's own bytes, without its
    // conversion to UTF-16; any other value as a Recordset reads it.
    QString texto(int coluna) const override
    {
        if (sqlite3_column_type(st_, coluna) == SQLITE_TEXT) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, coluna));
            const int n = sqlite3_column_bytes(st_, coluna);
            if (ascii(t, n)) return QString::fromLatin1(t, n);
        }
        return Valor(sqlite::ler(st_, coluna, sqlite::TipoLeitura::Comum)).toString();
    }
    // A text of plain ASCII and a date column's day come from the engine's own bytes, as a
    // Recordset keeps them; any other value through ler.
    QVariant valor(int coluna) const override
    {
        const sqlite::TipoLeitura tipo = tipos_.value(coluna);
        if (tipo != sqlite::TipoLeitura::Hora && sqlite3_column_type(st_, coluna) == SQLITE_TEXT) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, coluna));
            const int n = sqlite3_column_bytes(st_, coluna);
            if (tipo == sqlite::TipoLeitura::Data) {
                if (const QDate d = t ? diaIso(t, n) : QDate(); d.isValid()) return QVariant(d);
            } else if (t && ascii(t, n)) {
                return QVariant(QString::fromLatin1(t, n));
            }
        }
        return sqlite::ler(st_, coluna, tipo);
    }
    // The cell fetched once and read from the value; a date column's day worked out once for a
    // run of rows of the same day.
    Celula celula(int coluna) const override
    {
        Celula c;
        sqlite3_value* v = sqlite3_column_value(st_, coluna);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: c.tipo = Celula::Tipo::Nulo; break;
        case SQLITE_INTEGER:
            c.tipo = Celula::Tipo::Inteiro;
            c.inteiro = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            c.tipo = Celula::Tipo::Real;
            c.real = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT: {
            const sqlite::TipoLeitura tipo = tipos_.value(coluna);
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            if (!t || tipo == sqlite::TipoLeitura::Hora) break;
            const int n = sqlite3_value_bytes(v);
            if (tipo == sqlite::TipoLeitura::Data) {
                DiaLido& ultimo = dias_[size_t(coluna)];
                if (!ultimo.lido || n != int(sizeof ultimo.texto)
                    || std::memcmp(t, ultimo.texto, sizeof ultimo.texto) != 0) {
                    const QDate d = diaIso(t, n);
                    if (!d.isValid()) break;
                    std::memcpy(ultimo.texto, t, sizeof ultimo.texto);
                    ultimo.dia = d.toJulianDay();
                    ultimo.lido = true;
                }
                c.tipo = Celula::Tipo::Data;
                c.inteiro = ultimo.dia;
            } else {
                c.tipo = Celula::Tipo::Texto;
                c.texto = t;
                c.bytes = n;
            }
            break;
        }
        default: break;
        }
        return c;
    }
    int quantidadeColunas() const override { return int(tipos_.size()); }
    QString nomeColuna(int coluna) const override { return colunas_->nomes.value(coluna); }

private:
    sqlite3_stmt* st_;
    // Copies: a query run from the walk may grow the connection's cache of them.
    std::shared_ptr<const ColunasResultado> colunas_;
    QVector<sqlite::TipoLeitura> tipos_;
    struct DiaLido {
        char texto[10] = {}; // "yyyy-MM-dd"
        qint64 dia = 0;
        bool lido = false;
    };
    mutable std::vector<DiaLido> dias_; // a date column's last day
};

} // namespace

void ConexaoSqlite::percorrer(const QString& sql, const QVariantList& parametros,
                              const std::function<void(const Linha&)>& porLinha)
{
    Dml dml;
    sqlite3_stmt* st = prepararConsulta(sql, parametros, dml);
    Liberar liberar{st};
    vincular(st, dml);
    const Leitura& l = leitura(st);
    const LinhaSqlite linha(st, l.colunas, l.tipos);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) porLinha(linha);
    if (rc != SQLITE_DONE) falharPasso(rc, dml.verbo);
}

void ConexaoSqlite::iniciarTransacao()
{
    exigirAberta();
    if (emTransacao_) falhar(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    transacaoPerdida_ = false;
    comando("BEGIN IMMEDIATE");
    emTransacao_ = true;
}

void ConexaoSqlite::confirmar()
{
    exigirAberta();
    if (transacaoPerdida_) {
        transacaoPerdida_ = false;
        falhar(QStringLiteral("A transação foi desfeita pelo banco de dados após um erro: nada foi gravado."));
    }
    if (!emTransacao_) falhar(QStringLiteral("Não há transação ativa para confirmar."));
    comando("COMMIT");
    emTransacao_ = false;
}

void ConexaoSqlite::desfazer()
{
    exigirAberta();
    if (transacaoPerdida_) {
        transacaoPerdida_ = false;
        return;
    }
    if (!emTransacao_) falhar(QStringLiteral("Não há transação ativa para desfazer."));
    emTransacao_ = false;
    if (!sqlite3_get_autocommit(db_)) comando("ROLLBACK");
}

void ConexaoSqlite::fechar()
{
    if (!db_) return;
    limparCache();
    for (sqlite3_stmt* st : std::as_const(comandos_)) sqlite3_finalize(st);
    comandos_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    emTransacao_ = false;
    transacaoPerdida_ = false;
}

} // namespace db
