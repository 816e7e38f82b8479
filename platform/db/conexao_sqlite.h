#pragma once
// The desktop database engine: an SQLite file that speaks the desktop dialect.
#include "platform/db/acesso_ddl.h"
#include "platform/db/acesso_dml.h"
#include "platform/db/conexao.h"
#include "platform/db/linhas_memoria.h"
#include "platform/db/sqlite_base.h"

#include <QHash>
#include <QSet>
#include <chrono>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class ConexaoSqlite final : public Conexao {
public:
    explicit ConexaoSqlite(const ParametrosConexao& parametros);
    ~ConexaoSqlite() override;

    Dialeto dialeto() const override { return Dialeto::Access; }
    QString tipoAcesso() const override { return QStringLiteral("ACCESS"); }

    int executar(const QString& sql, const QVariantList& parametros = {}) override;
    Recordset consultar(const QString& sql, const QVariantList& parametros = {},
                        Cursor cursor = Cursor::SomenteAvanco) override;
    void percorrer(const QString& sql, const QVariantList& parametros,
                   const std::function<void(const Linha&)>& porLinha) override;

    void iniciarTransacao() override;
    void confirmar() override;
    void desfazer() override;
    bool emTransacao() const override { return emTransacao_; }

    void definirCachePaginas(int kib) override;
    void fechar() override;
    bool aberta() const override { return db_ != nullptr; }

private:
    qlonglong cacheInicial_ = 0; // PRAGMA cache_size as opened
    // What prepararDml found out about a query or data statement.
    struct Dml {
        bool consulta = false; // asked by consultar: structure statements are refused
        sqlite::Verbo verbo = sqlite::Verbo::Outro;
        bool escrita = false;
        const QVariantList* valores = nullptr;   // what to bind
        const acesso::FormaDml* forma = nullptr; // or this shape's literals
        acesso::DmlTraduzida traducao;
    };
    void vincular(sqlite3_stmt* st, const Dml& dml);
    struct Forma {
        sqlite3_stmt* st;
        sqlite::Verbo verbo;
        bool escrita;
    };
    // What a query's results look like, read once per prepared statement; read again
    // when SQLite prepares the statement anew (a table changed).
    struct Leitura {
        std::shared_ptr<const ColunasResultado> colunas;
        QVector<sqlite::TipoLeitura> tipos;
        int repreparos = 0;
    };
    const Leitura& leitura(sqlite3_stmt* st);
    // Null for a structure statement, which it runs.
    sqlite3_stmt* prepararDml(const QString& sql, const QVariantList& parametros, Dml& dml);
    sqlite3_stmt* prepararConsulta(const QString& sql, const QVariantList& parametros, Dml& dml);
    sqlite3_stmt* preparar(const QString& sql, sqlite::Verbo verbo);
    void limparCache();
    void exigirAberta() const;
    [[noreturn]] void falharNoBanco(int codigo, sqlite::Verbo verbo);
    void comando(const char* sql); // BEGIN, COMMIT and the like, prepared once

    // Structure statements (conexao_sqlite_estrutura.cpp).
    void executarEstrutura(const QString& sql, const acesso::Tokens& tokens);
    void criarTabela(acesso::Tabela tabela);
    void excluirTabela(const QString& nome);
    void criarIndice(const acesso::CriarIndice& c);
    void excluirIndice(const acesso::ExcluirIndice& c);
    void alterarTabela(const acesso::AlterarTabela& a);
    void adicionar(const acesso::Tabela& atual, const acesso::AlterarTabela& a);
    void excluirColunas(const acesso::Tabela& atual, const QStringList& colunas);
    void excluirRestricao(acesso::Tabela atual, const QString& nome);
    // Rewrites the table by SQLite's documented rebuild: new shape, rows copied,
    // indexes and rules recreated. origem[i] names the old column that fills the
    // new column i (empty: Null).
    void reconstruir(const acesso::Tabela& antiga, const acesso::Tabela& nova, const QStringList& origem,
                     const QString& colunaConvertida = {});
    acesso::Tabela lerModelo(const QString& tabela);
    QString nomeReal(const QString& tabela, const char* tipo = "table"); // as stored; empty when absent
    QSet<QString> colunasNaoNuloPorGatilho(const QString& tabela);
    void criarGatilhosNaoNulo(const QString& tabela, const QString& coluna);
    void excluirGatilhosNaoNulo(const QString& tabela, const QString& coluna);
    QStringList tabelasQueReferem(const QString& tabela); // other tables with a foreign key to it
    void validar(acesso::Tabela& tabela);
    bool pequena(const QString& tabela);
    void verificarChavesEstrangeiras(const QString& tabela);

    sqlite3* db_ = nullptr;
    QString arquivo_;
    bool emTransacao_ = false;
    bool transacaoPerdida_ = false;
    QHash<QString, sqlite3_stmt*> cache_;    // by translated text
    QHash<QString, Forma> formas_;           // by shape; points into cache_
    QHash<sqlite3_stmt*, Leitura> leituras_; // of statements in cache_
    acesso::FormaDml forma_;
    // The statement whose shape forma_ holds, when it has no text literals (those point into
    // the statement's characters): the same text again only binds its new parameters.
    struct UltimaForma {
        QString sql;
        qsizetype parametros = -1;
        Forma forma{};
    };
    std::optional<UltimaForma> ultima_;
    QHash<QByteArray, sqlite3_stmt*> comandos_;
    QByteArray textos_; // the bound texts of the running statement, in UTF-8
    // An outside file's statements: stopped by the progress handler past the bound.
    int limiteConsultaMs_ = 0;
    std::chrono::steady_clock::time_point inicioPasso_{};
    void iniciarPasso() { inicioPasso_ = std::chrono::steady_clock::now(); }
    static int progresso(void* conexao);
    [[noreturn]] void falharPasso(int codigo, sqlite::Verbo verbo);
};

} // namespace db
