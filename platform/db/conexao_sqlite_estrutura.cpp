// Structure statements of the desktop engine: CREATE/DROP TABLE, CREATE/DROP INDEX and
// the ALTER TABLE forms that SQLite lacks, kept with the desktop database's rules
// (named constraints, foreign keys to unique keys only, tables in relations not dropped,
// NOT NULL columns added to tables that already hold rows).
#include "platform/db/conexao_sqlite.h"

#include <sqlite3.h>

#include <cstring>

namespace db {

using namespace acesso;

namespace {

// Refusals of the command itself, such as unknown names or duplicates, are Outro. Those due to a
// relation or to the stored rows use Integridade through the function below.
[[noreturn]] void falharNaEstrutura(const QString& texto) { throw ErroBD(TipoErro::Outro, texto); }
[[noreturn]] void falharIntegridade(const QString& texto) { throw ErroBD(TipoErro::Integridade, texto); }

// Quotes text for places where SQLite takes no bound parameter, such as a trigger body. Each inner
// quote is doubled: d'água becomes 'd''água'.
QString literal(const QString& texto)
{
    QString r = texto;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// Looks at just the first letter of quando: "i" names the INSERT trigger, anything else the UPDATE
// one.
QString nomeGatilho(const QString& tabela, const QString& coluna, const char* quando)
{
    return nomeGatilhoNaoNulo(tabela, coluna, quando[0] == 'i');
}

// Order does not matter: (A, B) equals (B, A), while (A) and (A, B) differ by size. The list a
// must hold no repeated name, since (A, A) against (A, B) would pass both tests.
bool mesmoConjunto(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size()) return false;
    for (const QString& x : a) {
        bool achou = false;
        for (const QString& y : b) achou = achou || mesmoNome(x, y);
        if (!achou) return false;
    }
    return true;
}

bool contem(const QStringList& nomes, const QString& nome)
{
    for (const QString& n : nomes)
        if (mesmoNome(n, nome)) return true;
    return false;
}

bool numerico(TipoColuna t) { return t == TipoColuna::Inteiro || t == TipoColuna::Real; }

// Opens what the structure change runs in: its own write transaction, or a savepoint
// inside the caller's transaction, so a failure leaves nothing half-changed.
class EscopoEstrutura {
public:
    // BEGIN IMMEDIATE takes the write lock at once, so a database busy with another writer fails
    // here and not halfway through the change.
    EscopoEstrutura(sqlite3* db, bool emTransacao) : db_(db), propria_(!emTransacao)
    {
        sqlite::executar(db_, propria_ ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT tv_estrutura"));
    }
    // Runs on every exit, and undoes the change unless confirmar got through. The raw calls ignore
    // their result codes, so nothing is thrown while an exception is already on its way.
    ~EscopoEstrutura()
    {
        if (feito_) return;
        if (propria_) {
            // After some errors SQLite has already rolled the transaction back by itself;
            // autocommit is then on again and a ROLLBACK would have nothing to end.
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE has to follow.
            // The caller's earlier changes stay in its transaction.
            sqlite3_exec(db_, "ROLLBACK TO tv_estrutura", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE tv_estrutura", nullptr, nullptr, nullptr);
        }
        // SQLite resets this setting at COMMIT or ROLLBACK, but not when going back to a
        // savepoint. Without this line a failed rebuild would leave the caller's transaction with
        // its key checks deferred.
        sqlite3_exec(db_, "PRAGMA defer_foreign_keys=OFF", nullptr, nullptr, nullptr);
    }
    void confirmar()
    {
        sqlite::executar(db_, propria_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE tv_estrutura"));
        // Set after the statement above has succeeded: if that throws, the destructor still rolls
        // back.
        feito_ = true;
    }

private:
    sqlite3* db_;
    bool propria_;
    bool feito_ = false;
};

} // namespace

void ConexaoSqlite::executarEstrutura(const QString& sql, const Tokens& tokens)
{
    // Parsed ahead of everything else and outside the try, so a command that cannot be parsed
    // throws before the cache is emptied or a transaction is opened.
    ComandoDdl comando = analisarDdl(sql, tokens);
    // Has to come before the change: SQLite refuses to drop a table while a statement of the
    // connection is still being read, and results remembered for old statements describe the old
    // structure.
    limparCache();
    try {
        EscopoEstrutura escopo(db_, emTransacao_);
        std::visit(
            [this](auto& c) {
                using T = std::decay_t<decltype(c)>;
                // The last branch takes whatever the others do not name, so a new alternative of
                // ComandoDdl needs a branch of its own here.
                if constexpr (std::is_same_v<T, CriarTabela>)
                    criarTabela(c.tabela);
                else if constexpr (std::is_same_v<T, ExcluirTabela>)
                    excluirTabela(c.tabela);
                else if constexpr (std::is_same_v<T, CriarIndice>)
                    criarIndice(c);
                else if constexpr (std::is_same_v<T, ExcluirIndice>)
                    excluirIndice(c);
                else
                    alterarTabela(c);
            },
            comando);
        escopo.confirmar();
    } catch (const ErroBD& e) {
        // The scope has been destroyed by the time this handler runs. Autocommit being on while
        // emTransacao_ is true therefore means that SQLite ended the caller's whole transaction,
        // not just the savepoint. The flags record that, and the new error keeps the type and
        // native code of the first.
        if (emTransacao_ && sqlite3_get_autocommit(db_)) {
            emTransacao_ = false;
            transacaoPerdida_ = true;
            throw ErroBD(e.tipo(), e.descricao() + QStringLiteral(" A transação foi desfeita pelo banco de dados."),
                         e.codigoNativo());
        }
        throw;
    }
}

// Gives the stored spelling, so later SQL and messages use one form of the name. NOCASE folds
// ASCII letters alone: CLIENTES finds Clientes, but AÇÃO does not find ação. Only the main schema
// is searched, so temporary tables do not count.
QString ConexaoSqlite::nomeReal(const QString& tabela, const char* tipo)
{
    return sqlite::escalar(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                           {QString::fromLatin1(tipo), tabela})
        .toString();
}

// Builds the model by parsing the CREATE TABLE text that SQLite stores, then adds what that text
// cannot show: the NOT NULL rules held by triggers. Throws when the table does not exist, so
// callers need no check of their own.
Tabela ConexaoSqlite::lerModelo(const QString& tabela)
{
    sqlite::Instrucao i(db_, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    i.com({tabela});
    if (!i.proxima()) falharNaEstrutura(QStringLiteral("A tabela '%1' não existe.").arg(tabela));
    const QString nome = i.texto(0);
    Tabela t = lerTabela(i.texto(1));
    t.nome = nome;
    // A column guarded by triggers comes out with naoNulo set, just like one declared NOT NULL.
    // The model does not say which way the rule is kept; reconstruir decides that again from the
    // rows.
    const QSet<QString> gatilhos = colunasNaoNuloPorGatilho(nome);
    for (Coluna& c : t.colunas)
        if (gatilhos.contains(c.nome.toLower())) c.naoNulo = true;
    return t;
}

// Reads the columns out of the trigger names alone. The name must split at '|' into four parts
// with the column third: "tv_nn|Pedido|Valor|x" yields "valor". A change to the naming in
// nomeGatilhoNaoNulo must keep this shape. Results are in lower case, as lerModelo looks them up.
QSet<QString> ConexaoSqlite::colunasNaoNuloPorGatilho(const QString& tabela)
{
    QSet<QString> r;
    sqlite::Instrucao i(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                            "tbl_name = ? COLLATE NOCASE AND substr(name, 1, 6) = 'tv_nn|'"));
    i.com({tabela});
    while (i.proxima()) {
        const QStringList partes = i.texto(0).split(QLatin1Char('|'));
        if (partes.size() == 4) r.insert(partes.at(2).toLower());
    }
    return r;
}

// Stands in for NOT NULL where stored rows already hold Null. The triggers look at NEW values, so
// old rows stay as they are while a new Null aborts the statement with the engine's own NOT NULL
// message.
void ConexaoSqlite::criarGatilhosNaoNulo(const QString& tabela, const QString& coluna)
{
    const QString corpo = QStringLiteral(" FOR EACH ROW WHEN NEW.%1 IS NULL BEGIN SELECT RAISE(ABORT, %2); END")
                              .arg(citar(coluna), literal(sqlite::mensagemNaoNulo(tabela, coluna)));
    // The body is joined on after arg has run, so a "%1" inside a column name is not taken for a
    // placeholder.
    sqlite::executar(db_, QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2").arg(citar(nomeGatilho(tabela, coluna, "i")), citar(tabela)) + corpo);
    // UPDATE OF fires when the statement sets this column. An old row that holds Null here can
    // thus still have its other columns changed.
    sqlite::executar(db_, QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3")
                                  .arg(citar(nomeGatilho(tabela, coluna, "u")), citar(coluna), citar(tabela))
                              + corpo);
}

void ConexaoSqlite::excluirGatilhosNaoNulo(const QString& tabela, const QString& coluna)
{
    sqlite::executar(db_, QStringLiteral("DROP TRIGGER IF EXISTS ") + citar(nomeGatilho(tabela, coluna, "i")));
    sqlite::executar(db_, QStringLiteral("DROP TRIGGER IF EXISTS ") + citar(nomeGatilho(tabela, coluna, "u")));
}

QStringList ConexaoSqlite::tabelasQueReferem(const QString& tabela)
{
    // The schema text that this engine writes names a referred table as REFERENCES "T"; the
    // text search finds the candidates and SQLite's own list confirms them. Names compare
    // as SQLite compares them, ASCII letters without case, so the search runs on the stored
    // bytes: lowering every table's text on each change made building a schema slow.
    const QByteArray procurado = (QStringLiteral("REFERENCES ") + citar(tabela)).toUtf8();
    QStringList candidatas;
    {
        sqlite::Instrucao i(db_, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                                "name <> ? COLLATE NOCASE AND sql IS NOT NULL"));
        i.com({tabela});
        while (i.proxima()) {
            const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(i.handle(), 1));
            // The closing quote is part of the text searched for, so a search for "Cliente" does
            // not pick up a table that refers to "Clientes".
            if (sql && strcasestr(sql, procurado.constData())) candidatas << i.texto(0);
        }
    }
    QStringList r;
    for (const QString& candidata : candidatas) {
        sqlite::Instrucao f(db_, QStringLiteral("SELECT 1 FROM pragma_foreign_key_list(?) WHERE \"table\" = ? "
                                                "COLLATE NOCASE"));
        f.com({candidata, tabela});
        // A key of several columns gives one row per column; the first is enough, and each table
        // is listed once.
        if (f.proxima()) r << candidata;
    }
    return r;
}

// Checks the model before any SQL is made from it and also completes it: names take their stored
// spelling, primary key columns become NOT NULL, and relations without referred columns get the
// parent's key. Callers must build their SQL from t after this call. It throws at the first broken
// rule.
void ConexaoSqlite::validar(Tabela& t)
{
    if (t.colunas.isEmpty())
        falharNaEstrutura(QStringLiteral("A tabela '%1' precisa de ao menos um campo.").arg(t.nome));
    for (int i = 0; i < t.colunas.size(); ++i)
        for (int j = 0; j < i; ++j)
            if (mesmoNome(t.colunas[i].nome, t.colunas[j].nome))
                falharNaEstrutura(QStringLiteral("O campo '%1' foi definido mais de uma vez na tabela '%2'.")
                                      .arg(t.colunas[i].nome, t.nome));
    int chaves = 0;
    for (int i = 0; i < t.restricoes.size(); ++i) {
        Restricao& r = t.restricoes[i];
        // Constraints without a name are left out of the comparison, so a table may have several.
        for (int j = 0; j < i; ++j)
            if (!r.nome.isEmpty() && mesmoNome(r.nome, t.restricoes[j].nome))
                falharNaEstrutura(QStringLiteral("A restrição '%1' já existe na tabela '%2'.").arg(r.nome, t.nome));
        if (r.colunas.removeDuplicates() > 0)
            falharNaEstrutura(QStringLiteral("Um campo aparece mais de uma vez na restrição '%1'.").arg(r.nome));
        for (QString& c : r.colunas) {
            const int k = t.indiceColuna(c);
            if (k < 0) falharNaEstrutura(QStringLiteral("O campo '%1' não existe na tabela '%2'.").arg(c, t.nome));
            c = t.colunas[k].nome;
            // SQLite by itself accepts Null in most primary keys, so the rule has to be set on the
            // column.
            if (r.tipo == TipoRestricao::ChavePrimaria) t.colunas[k].naoNulo = true;
        }
        if (r.tipo == TipoRestricao::ChavePrimaria && ++chaves > 1)
            falharNaEstrutura(QStringLiteral("A tabela '%1' já tem uma chave primária.").arg(t.nome));
        if (r.tipo != TipoRestricao::Estrangeira) continue;

        const bool propria = mesmoNome(r.tabelaReferida, t.nome);
        if (!propria && nomeReal(r.tabelaReferida).isEmpty())
            falharNaEstrutura(
                QStringLiteral("A tabela '%1', referida pela relação '%2', não existe.").arg(r.tabelaReferida, r.nome));
        // For a relation of the table to itself the model in hand is used: a table being created
        // is not in the schema yet, and one being rebuilt is stored there in its old shape.
        const Tabela pai = propria ? t : lerModelo(r.tabelaReferida);
        r.tabelaReferida = pai.nome;
        // "REFERENCES T" without columns means the primary key of T, which must then exist.
        if (r.colunasReferidas.isEmpty()) {
            const Restricao* pk = pai.chavePrimaria();
            if (!pk)
                falharNaEstrutura(
                    QStringLiteral("A tabela '%1' não tem chave primária para a relação '%2'.").arg(pai.nome, r.nome));
            r.colunasReferidas = pk->colunas;
        }
        // Columns pair up by position: (A, B) referring to (X) is refused, 2 against 1.
        if (r.colunasReferidas.size() != r.colunas.size())
            falharNaEstrutura(QStringLiteral("A relação '%1' liga quantidades diferentes de campos.").arg(r.nome));
        for (QString& c : r.colunasReferidas) {
            const int k = pai.indiceColuna(c);
            if (k < 0) falharNaEstrutura(QStringLiteral("O campo '%1' não existe na tabela '%2'.").arg(c, pai.nome));
            c = pai.colunas[k].nome;
        }
        // The referred columns must be exactly those of one primary or unique key, in whatever
        // order. A key on (X, Y) serves a relation to (Y, X) but not one to X alone.
        bool unico = false;
        for (const Restricao& u : pai.restricoes)
            unico = unico || (u.tipo != TipoRestricao::Estrangeira && mesmoConjunto(u.colunas, r.colunasReferidas));
        // Indexes made by CREATE UNIQUE INDEX are not in the table's text, hence not in pai, and
        // are asked of SQLite. A relation of the table to itself has to rest on the table's own
        // constraints.
        if (!unico && !propria) {
            sqlite::Instrucao indices(db_, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1"));
            indices.com({pai.nome});
            while (!unico && indices.proxima()) {
                QStringList colunas;
                sqlite::Instrucao info(db_, QStringLiteral("SELECT name FROM pragma_index_info(?)"));
                info.com({indices.texto(0)});
                while (info.proxima()) colunas << info.texto(0);
                unico = mesmoConjunto(colunas, r.colunasReferidas);
            }
        }
        if (!unico)
            falharNaEstrutura(
                QStringLiteral("Nenhum índice exclusivo encontrado para o campo referido da tabela primária '%1' "
                               "(relação '%2').")
                    .arg(pai.nome, r.nome));
    }
}

// Looks for rows without a parent from both sides: first the table as child in all its relations,
// then the tables that refer to it. In the second pass only failures against this table count, so
// a broken relation of the child with a third table does not stop the change.
void ConexaoSqlite::verificarChavesEstrangeiras(const QString& tabela)
{
    auto verificar = [this, &tabela](const QString& filha, bool soComoPai) {
        sqlite::Instrucao i(db_, QStringLiteral("PRAGMA main.foreign_key_check(%1)").arg(citar(filha)));
        while (i.proxima()) {
            // Column 2 of foreign_key_check is the parent table's name.
            const QString pai = i.texto(2);
            if (soComoPai && !mesmoNome(pai, tabela)) continue;
            falharIntegridade(QStringLiteral("A relação não pode ser mantida: há registros na tabela '%1' sem o "
                                             "registro relacionado na tabela '%2'.")
                                  .arg(filha, pai));
        }
    };
    verificar(tabela, false);
    for (const QString& filha : tabelasQueReferem(tabela)) verificar(filha, true);
}

// SQLite reloads the whole schema after its own ADD and DROP COLUMN, which costs more
// than rebuilding a small table; tables with many rows (or with many rows that refer
// to them) keep SQLite's in-place change.
bool ConexaoSqlite::pequena(const QString& tabela)
{
    constexpr int kLimite = 2000;
    QStringList tabelas = tabelasQueReferem(tabela);
    tabelas.prepend(tabela);
    qint64 linhas = 0;
    for (const QString& t : tabelas) {
        // The inner LIMIT stops at 2001 rows, enough to know the bound is passed without reading a
        // huge table to its end. The sum covers the referring tables: 1500 rows plus 500 in a
        // child is still small, 1500 plus 600 is not.
        linhas += sqlite::escalar(db_, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 LIMIT %2)")
                                           .arg(citar(t))
                                           .arg(kLimite + 1))
                      .toLongLong();
        if (linhas > kLimite) return false;
    }
    return true;
}

void ConexaoSqlite::criarTabela(Tabela t)
{
    if (!nomeReal(t.nome).isEmpty()) falharNaEstrutura(QStringLiteral("A tabela '%1' já existe.").arg(t.nome));
    // Must precede sqlCriacao, which has to see the names, keys and NOT NULL flags that validar
    // fills in.
    validar(t);
    sqlite::executar(db_, sqlCriacao(t));
}

void ConexaoSqlite::excluirTabela(const QString& nome)
{
    const QString real = nomeReal(nome);
    if (real.isEmpty()) falharNaEstrutura(QStringLiteral("A tabela '%1' não existe.").arg(nome));
    // A table that refers just to itself is absent from this list and can be dropped.
    const QStringList filhas = tabelasQueReferem(real);
    if (!filhas.isEmpty())
        falharIntegridade(QStringLiteral("A tabela '%1' não pode ser excluída porque participa de uma ou mais "
                                         "relações (%2).")
                              .arg(real, filhas.join(QStringLiteral(", "))));
    sqlite::executar(db_, QStringLiteral("DROP TABLE ") + citar(real));
}

void ConexaoSqlite::criarIndice(const CriarIndice& c)
{
    const Tabela t = lerModelo(c.tabela);
    // Index names are shared by the whole SQLite schema, so the name must be free across all
    // tables, not just in this one.
    if (!nomeReal(c.nome, "index").isEmpty()) falharNaEstrutura(QStringLiteral("O índice '%1' já existe.").arg(c.nome));
    QStringList colunas;
    for (int i = 0; i < c.colunas.size(); ++i) {
        const int k = t.indiceColuna(c.colunas[i]);
        if (k < 0)
            falharNaEstrutura(QStringLiteral("O campo '%1' não existe na tabela '%2'.").arg(c.colunas[i], t.nome));
        // A column with no entry in descendente is sorted ascending.
        colunas << citar(t.colunas[k].nome) + (c.descendente.value(i) ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    sqlite::executar(db_, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                              .arg(c.unico ? QStringLiteral("UNIQUE ") : QString(), citar(c.nome), citar(t.nome),
                                   colunas.join(QStringLiteral(", "))));
}

void ConexaoSqlite::excluirIndice(const ExcluirIndice& c)
{
    QString indice, tabela;
    {
        // Indexes that SQLite makes for PRIMARY KEY and UNIQUE constraints have no sql and cannot
        // be dropped by DROP INDEX, so they are left out here. The block ends this query, stopped
        // at its first row, before the DROP: SQLite refuses one while a read is pending.
        sqlite::Instrucao i(db_, QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND "
                                                "name = ? COLLATE NOCASE AND sql IS NOT NULL"));
        i.com({c.nome});
        if (i.proxima()) {
            indice = i.texto(0);
            tabela = i.texto(1);
        }
    }
    // When the command names a table, an index of that name on another table is left alone and the
    // search goes on among the named table's constraints.
    if (!indice.isEmpty() && (c.tabela.isEmpty() || mesmoNome(tabela, c.tabela))) {
        sqlite::executar(db_, QStringLiteral("DROP INDEX ") + citar(indice));
        return;
    }
    if (!c.tabela.isEmpty()) {
        // A key constraint is an index of the desktop database too.
        Tabela t = lerModelo(c.tabela);
        if (t.indiceRestricao(c.nome) >= 0) {
            excluirRestricao(t, c.nome);
            return;
        }
        falharNaEstrutura(QStringLiteral("O índice '%1' não existe na tabela '%2'.").arg(c.nome, t.nome));
    }
    falharNaEstrutura(QStringLiteral("O índice '%1' não existe.").arg(c.nome));
}

void ConexaoSqlite::alterarTabela(const AlterarTabela& a)
{
    const Tabela atual = lerModelo(a.tabela);
    switch (a.acao) {
    case AlterarTabela::Acao::Adicionar:
        adicionar(atual, a);
        break;
    case AlterarTabela::Acao::AlterarColuna: {
        Coluna c = a.colunas.first();
        const int i = atual.indiceColuna(c.nome);
        if (i < 0) falharNaEstrutura(QStringLiteral("O campo '%1' não existe na tabela '%2'.").arg(c.nome, atual.nome));
        // The column keeps its stored spelling, and its name is all that survives of the old
        // definition: type and rules come from the command. On a primary key column validar sets
        // NOT NULL again.
        c.nome = atual.colunas[i].nome;
        Tabela nova = atual;
        nova.colunas[i] = c;
        QStringList origem;
        for (const Coluna& x : atual.colunas) origem << x.nome;
        // Text going into a numeric column may not convert, so reconstruir is told which column to
        // check. From one numeric type to another there is no such check.
        const bool converte = numerico(c.tipo) && !numerico(atual.colunas[i].tipo);
        reconstruir(atual, nova, origem, converte ? c.nome : QString());
        break;
    }
    case AlterarTabela::Acao::ExcluirColunas:
        excluirColunas(atual, a.nomes);
        break;
    case AlterarTabela::Acao::ExcluirRestricao:
        excluirRestricao(atual, a.nomes.first());
        break;
    }
}

void ConexaoSqlite::adicionar(const Tabela& atual, const AlterarTabela& a)
{
    Tabela nova = atual;
    for (const Coluna& c : a.colunas) {
        // Compared with nova, which grows in this loop, so a column given twice in the same
        // command is caught too.
        if (nova.indiceColuna(c.nome) >= 0)
            falharNaEstrutura(QStringLiteral("O campo '%1' já existe na tabela '%2'.").arg(c.nome, atual.nome));
        nova.colunas << c;
    }
    // SQLite's ADD COLUMN cannot add table constraints, so a command that brings any is rebuilt
    // whatever the table's size.
    if (a.restricoes.isEmpty() && !pequena(atual.nome)) {
        // The table may be empty even here, since pequena also counts the rows of the tables that
        // refer to it. SQLite will not add a NOT NULL column without a default to stored rows, so
        // with rows present the triggers keep the rule.
        const bool temLinhas = sqlite::escalar(db_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(citar(atual.nome))).toBool();
        for (const Coluna& c : a.colunas) {
            // Rows already there hold Null in the new column; the rule binds what is written from now on.
            sqlite::executar(db_, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(citar(atual.nome), sqlColuna(c, !temLinhas)));
            if (c.naoNulo && temLinhas) criarGatilhosNaoNulo(atual.nome, c.nome);
        }
        return;
    }
    nova.restricoes << a.restricoes;
    // Old columns come from themselves and new ones from nothing: (A, B) plus C gives A, B and an
    // empty name.
    QStringList origem;
    for (const Coluna& x : atual.colunas) origem << x.nome;
    for (int i = 0; i < a.colunas.size(); ++i) origem << QString();
    reconstruir(atual, nova, origem);
}

void ConexaoSqlite::excluirColunas(const Tabela& atual, const QStringList& colunas)
{
    QStringList reais;
    for (const QString& nome : colunas) {
        const int i = atual.indiceColuna(nome);
        if (i < 0) falharNaEstrutura(QStringLiteral("O campo '%1' não existe na tabela '%2'.").arg(nome, atual.nome));
        reais << atual.colunas[i].nome;
        // A column used by a key or relation of this table is refused, not removed along with it:
        // the constraint must be dropped first. All columns are checked before the first one is
        // touched.
        for (const Restricao& r : atual.restricoes) {
            if (!contem(r.colunas, nome)) continue;
            if (r.tipo == TipoRestricao::Estrangeira)
                falharIntegridade(QStringLiteral("Não é possível excluir o campo '%1': ele faz parte da relação '%2'.")
                                      .arg(nome, r.nome));
            falharNaEstrutura(
                QStringLiteral("Não é possível excluir o campo '%1': ele faz parte da chave ou índice exclusivo '%2' "
                               "da tabela '%3'.")
                    .arg(nome, r.nome, atual.nome));
        }
    }
    if (reais.size() >= atual.colunas.size())
        falharNaEstrutura(QStringLiteral("A tabela '%1' precisa de ao menos um campo.").arg(atual.nome));
    if (pequena(atual.nome)) {
        Tabela nova = atual;
        QStringList origem;
        // Runs backwards so that removeAt does not shift the columns still to be visited.
        for (int i = nova.colunas.size() - 1; i >= 0; --i)
            if (contem(reais, nova.colunas[i].nome)) nova.colunas.removeAt(i);
        for (const Coluna& c : nova.colunas) origem << c.nome;
        reconstruir(atual, nova, origem);
        return;
    }
    // SQLite's DROP COLUMN fails while an index or trigger uses the column, so those go first. An
    // index on (A, B) goes entirely when A is dropped, the same outcome as in reconstruir.
    for (const QString& nome : reais) {
        sqlite::Instrucao indices(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                      "tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"));
        indices.com({atual.nome});
        // Names are gathered first and dropped after the query has run to its end, so no index is
        // removed while the list is being read.
        QStringList excluir;
        while (indices.proxima()) {
            sqlite::Instrucao info(db_, QStringLiteral("SELECT name FROM pragma_index_info(?)"));
            info.com({indices.texto(0)});
            while (info.proxima())
                if (mesmoNome(info.texto(0), nome)) excluir << indices.texto(0);
        }
        for (const QString& indice : excluir) sqlite::executar(db_, QStringLiteral("DROP INDEX ") + citar(indice));
        excluirGatilhosNaoNulo(atual.nome, nome);
        sqlite::executar(db_, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(citar(atual.nome), citar(nome)));
    }
}

void ConexaoSqlite::excluirRestricao(Tabela atual, const QString& nome)
{
    const int i = atual.indiceRestricao(nome);
    if (i < 0) {
        // Not a constraint of the table's text, so the name may belong to an index made by CREATE
        // INDEX, which can go without a rebuild.
        const QString indice = sqlite::escalar(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                                   "AND name = ? COLLATE NOCASE AND tbl_name = ? COLLATE NOCASE "
                                                                   "AND sql IS NOT NULL"),
                                               {nome, atual.nome})
                                   .toString();
        if (indice.isEmpty())
            falharNaEstrutura(QStringLiteral("A restrição '%1' não existe na tabela '%2'.").arg(nome, atual.nome));
        sqlite::executar(db_, QStringLiteral("DROP INDEX ") + citar(indice));
        return;
    }
    const Restricao r = atual.restricoes.at(i);
    Tabela nova = atual;
    nova.restricoes.removeAt(i);
    // A key that a relation rests on must stay, or validar would find no unique key for that
    // relation. The table itself is added to the list because tabelasQueReferem leaves it out.
    if (r.tipo != TipoRestricao::Estrangeira) {
        QStringList filhas = tabelasQueReferem(atual.nome);
        filhas << atual.nome;
        for (const QString& filha : filhas) {
            const Tabela f = mesmoNome(filha, atual.nome) ? nova : lerModelo(filha);
            for (const Restricao& fk : f.restricoes)
                if (fk.tipo == TipoRestricao::Estrangeira && mesmoNome(fk.tabelaReferida, atual.nome)
                    && mesmoConjunto(fk.colunasReferidas, r.colunas))
                    falharIntegridade(QStringLiteral("O índice '%1' não pode ser excluído porque é usado na relação '%2'.")
                                          .arg(nome, fk.nome));
        }
        // Takes back the NOT NULL that validar gave the key's columns; otherwise they would go on
        // refusing Null without a key.
        if (r.tipo == TipoRestricao::ChavePrimaria)
            for (Coluna& c : nova.colunas)
                if (contem(r.colunas, c.nome)) c.naoNulo = false;
    }
    QStringList origem;
    for (const Coluna& x : atual.colunas) origem << x.nome;
    reconstruir(atual, nova, origem);
}

// Must run inside EscopoEstrutura: the old table is dropped before the new one is filled, and the
// late checks throw after that, so the rollback is what brings the rows back.
void ConexaoSqlite::reconstruir(const Tabela& antiga, const Tabela& novaDada, const QStringList& origem,
                                const QString& colunaConvertida)
{
    Tabela nova = novaDada;
    // Done while the old table is still whole, on a copy, because validar alters the model.
    validar(nova);
    const QString tabela = citar(antiga.nome);

    // Indexes of the old table whose columns all remain.
    QStringList indices;
    {
        // DROP TABLE takes the indexes with it, so their CREATE texts are saved now. An index on
        // (A, B) is not kept when B is missing from the new shape.
        sqlite::Instrucao i(db_, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                                "tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"));
        i.com({antiga.nome});
        while (i.proxima()) {
            bool fica = true;
            sqlite::Instrucao info(db_, QStringLiteral("SELECT name FROM pragma_index_info(?)"));
            info.com({i.texto(0)});
            while (info.proxima()) fica = fica && nova.indiceColuna(info.texto(0)) >= 0;
            if (fica) indices << i.texto(1);
        }
    }

    const bool temLinhas = sqlite::escalar(db_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(tabela)).toBool();
    QSet<QString> porGatilho;
    // Decides how each NOT NULL rule is kept. With no rows, or no Null among them, it needs no
    // triggers. If one row of three holds Null, that row stays and triggers guard later writes.
    for (int i = 0; i < nova.colunas.size(); ++i) {
        const Coluna& c = nova.colunas[i];
        if (!c.naoNulo || !temLinhas) continue;
        // A column with no origin will be Null in every copied row. This test comes first, so
        // origem.at(i) is reached only with a name in it.
        const bool nulos = origem.value(i).isEmpty()
                           || sqlite::escalar(db_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 IS NULL)")
                                                       .arg(tabela, citar(origem.at(i))))
                                  .toBool();
        if (!nulos) continue;
        // Nulls already stored in a primary key column are refused outright; triggers are no
        // substitute there.
        for (const Restricao& r : nova.restricoes)
            if (r.tipo == TipoRestricao::ChavePrimaria && contem(r.colunas, c.nome))
                falharIntegridade(sqlite::mensagemNaoNulo(nova.nome, c.nome));
        porGatilho.insert(c.nome.toLower());
    }

    // Rows leave and come back while the rules of other tables' keys wait for the end.
    sqlite::executar(db_, QStringLiteral("PRAGMA defer_foreign_keys=ON"));
    sqlite::executar(db_, QStringLiteral("DROP TABLE IF EXISTS temp.tv_copia"));
    // The copy keeps column names and values but no constraints or indexes. The schema is spelled
    // out because SQLite searches temp before main for a bare table name.
    sqlite::executar(db_, QStringLiteral("CREATE TEMP TABLE tv_copia AS SELECT * FROM main.%1").arg(tabela));
    sqlite::executar(db_, QStringLiteral("DROP TABLE main.%1").arg(tabela));
    sqlite::executar(db_, sqlCriacao(nova, porGatilho));
    QStringList destino, fonte;
    for (int i = 0; i < nova.colunas.size(); ++i) {
        // Columns without an origin are left out of both lists, which keeps the two paired: A,
        // nothing, C copies (A, C) from (A, C).
        if (origem.value(i).isEmpty()) continue;
        destino << citar(nova.colunas[i].nome);
        fonte << citar(origem.at(i));
    }
    if (!destino.isEmpty())
        sqlite::executar(db_, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM temp.tv_copia")
                                  .arg(citar(nova.nome), destino.join(QStringLiteral(", ")), fonte.join(QStringLiteral(", "))));
    sqlite::executar(db_, QStringLiteral("DROP TABLE temp.tv_copia"));
    for (const QString& sql : indices) sqlite::executar(db_, sql);
    // Created after the copy, since these triggers would refuse the very rows with Null that made
    // them necessary.
    for (const Coluna& c : nova.colunas)
        if (porGatilho.contains(c.nome.toLower())) criarGatilhosNaoNulo(nova.nome, c.nome);

    // The new column's affinity has by now turned text such as '12' into a number; text such as
    // 'abc' is stored unchanged. One such value left is enough to refuse the change, and the scope
    // then undoes the rebuild.
    if (!colunaConvertida.isEmpty()
        && sqlite::escalar(db_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE typeof(%2) = 'text')")
                                    .arg(citar(nova.nome), citar(colunaConvertida)))
               .toBool())
        falharNaEstrutura(
            QStringLiteral("Os dados do campo '%1' não podem ser convertidos para o novo tipo.").arg(colunaConvertida));
    verificarChavesEstrangeiras(nova.nome);
    // Inside a caller's transaction no COMMIT follows to reset this, and its next statements must
    // have their keys checked at once again.
    sqlite::executar(db_, QStringLiteral("PRAGMA defer_foreign_keys=OFF"));
}

} // namespace db
