#pragma once
#include "platform/db/erro.h"
#include "platform/db/recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace db {

// Which SQL the engine speaks and which literals the builders must write.
enum class Dialeto { Access,
                     SqlServer,
                     Oracle,
                     Odbc };

// How to open a connection. `tipoAcesso` is the settings value
// (ACCESS, SQL-SERVER, SQL-SERVER-TC, SQL-SERVER 2005, ODBC, ORACLE).
struct ParametrosConexao {
    QString tipoAcesso;
    QString arquivo;             // ACCESS: full path of the SQLite file
    QString odbc;                // server types: the ODBC connection text
    int tempoEsperaMs = 30000;   // busy timeout
    bool criarSeAusente = false; // ACCESS: create the file when it does not exist (new installations, tests)
    // ACCESS: another database read from, never written: a regular file alone, opened read-only
    // and immutable (its journal or WAL neither replayed nor touched), each statement stopped
    // after limiteConsultaMs.
    bool somenteLeitura = false;
    int limiteConsultaMs = 60000;
};

// The class of goConexao. Every statement runs here; errors throw ErroBD.
class Conexao {
public:
    virtual ~Conexao() = default;

    static std::unique_ptr<Conexao> abrir(const ParametrosConexao& parametros);

    virtual Dialeto dialeto() const = 0;
    virtual QString tipoAcesso() const = 0;

    // One statement that returns no rows; answers the count of affected rows.
    virtual int executar(const QString& sql, const QVariantList& parametros = {}) = 0;
    virtual Recordset consultar(const QString& sql, const QVariantList& parametros = {},
                                Cursor cursor = Cursor::SomenteAvanco) = 0;

    // A query's rows walked one at a time, each value read by position when asked for and
    // nothing held: for sums over many rows. The engine's own walk skips the values that a
    // Recordset would build for every cell.
    class Linha {
    public:
        virtual ~Linha() = default;
        virtual double numero(int coluna) const = 0;
        virtual QString texto(int coluna) const = 0;
        // The value as a Recordset field holds it, of the same type.
        virtual QVariant valor(int coluna) const = 0;
        virtual int quantidadeColunas() const = 0;
        virtual QString nomeColuna(int coluna) const = 0;

        // A cell as the engine holds it, for a reader that keeps values its own way and builds
        // no variant: Null, a number, a date column's day, or a text's bytes (UTF-8 as a rule,
        // good until the next row) that valor() would answer as its QString. Outro: ask valor().
        struct Celula {
            enum class Tipo : quint8 { Nulo, Inteiro, Real, Data, Texto, Outro };
            Tipo tipo = Tipo::Outro;
            qint64 inteiro = 0; // Inteiro; Data: the Julian day
            double real = 0;
            const char* texto = nullptr;
            int bytes = 0;
        };
        virtual Celula celula(int coluna) const
        {
            (void)coluna;
            return {};
        }
    };
    virtual void percorrer(const QString& sql, const QVariantList& parametros,
                           const std::function<void(const Linha&)>& porLinha);

    virtual void iniciarTransacao() = 0;
    virtual void confirmar() = 0;
    virtual void desfazer() = 0;
    virtual bool emTransacao() const = 0;

    // The most memory, in KiB, kept of the file's pages; 0 puts the connection's own back.
    // An engine without such a cache ignores it.
    virtual void definirCachePaginas(int kib) { (void)kib; }

    virtual void fechar() = 0;
    virtual bool aberta() const = 0;
};

// Opens a transaction and rolls it back unless confirmed: saves that throw leave nothing.
class EscopoTransacao {
public:
    explicit EscopoTransacao(Conexao& c) : c_(c) { c_.iniciarTransacao(); }
    ~EscopoTransacao()
    {
        if (ativa_) {
            try {
                c_.desfazer();
            } catch (...) {}
        }
    }
    void confirmar()
    {
        c_.confirmar();
        ativa_ = false;
    }
    void desfazer()
    {
        c_.desfazer();
        ativa_ = false;
    }
    EscopoTransacao(const EscopoTransacao&) = delete;
    EscopoTransacao& operator=(const EscopoTransacao&) = delete;

private:
    Conexao& c_;
    bool ativa_ = true;
};

} // namespace db
