/*
 * Runs statements on a server through ODBC, with parameters bound by position and driver failures
 * turned into ErroBD kinds. executar and consultar both check that the connection is open, scan a
 * blanked copy of the text through semLiterais, and then send the original text through a Comando,
 * which prepares, binds and executes it. consultar copies the whole result into memory before its
 * Comando ends, so a Recordset does not depend on the statement handle. Transactions work by
 * switching the connection's autocommit off and on, with emTransacao_ tracking the state.
 */
#include "platform/db/conexao_odbc.h"

#include "platform/db/linhas_memoria.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVector>
#include <sql.h>
#include <sqlext.h>

namespace db {

namespace {

// largo and the fromUtf16 calls reinterpret one character type as the other; with 4-byte wide
// characters every text would be misread.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC wide characters must be UTF-16");

// The pointer belongs to s, which must stay alive and unchanged while the driver uses it.
const SQLWCHAR* largo(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }

struct Diagnostico {
    QString estado;
    int nativo = 0;
    QString texto;
};

// Walks the handle's diagnostic records from 1 until a read does not succeed. State and native
// code come from the first record, while the messages of all those read are joined. It must run
// right after the failing call, since another ODBC call on the same handle discards the records.
Diagnostico diagnostico(SQLSMALLINT tipoHandle, SQLHANDLE handle)
{
    Diagnostico d;
    QStringList textos;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR estado[6] = {};
        SQLINTEGER nativo = 0;
        SQLWCHAR msg[1024] = {};
        SQLSMALLINT tamanho = 0;
        const SQLRETURN rc = SQLGetDiagRecW(tipoHandle, handle, i, estado, &nativo, msg, 1024, &tamanho);
        if (!SQL_SUCCEEDED(rc)) break;
        if (i == 1) {
            d.estado = QString::fromUtf16(reinterpret_cast<const char16_t*>(estado), 5);
            d.nativo = nativo;
        }
        // The driver reports the full message length even when it had to cut the message, so the
        // count is capped at what the buffer holds besides its terminator.
        textos << QString::fromUtf16(reinterpret_cast<const char16_t*>(msg), qMin<int>(tamanho, 1023));
    }
    d.texto = textos.join(QLatin1Char(' '));
    if (d.texto.isEmpty()) d.texto = QStringLiteral("Falha sem descrição do driver ODBC.");
    return d;
}

// Kinds by SQLSTATE, and by the drivers' own words where they give no class 23 state.
ErroBD erroOdbc(SQLSMALLINT tipoHandle, SQLHANDLE handle)
{
    const Diagnostico d = diagnostico(tipoHandle, handle);
    const QString& t = d.texto;
    const bool duplicada = t.contains(QLatin1String("duplicate"), Qt::CaseInsensitive)
                           || t.contains(QLatin1String("UNIQUE constraint"), Qt::CaseInsensitive)
                           || t.contains(QLatin1String("PRIMARY KEY constraint failed"), Qt::CaseInsensitive)
                           || t.contains(QLatin1String("unique constraint"), Qt::CaseInsensitive);
    // Class 23 is the standard SQLSTATE group for constraint violations; the texts cover drivers
    // that report a general state instead.
    const bool integridade = d.estado.startsWith(QLatin1String("23"))
                             || t.contains(QLatin1String("FOREIGN KEY constraint"), Qt::CaseInsensitive)
                             || t.contains(QLatin1String("NOT NULL constraint"), Qt::CaseInsensitive);
    // The word alone is not enough: "duplicate column name" with state 42000 is no key violation
    // and ends as Outro. This test comes before the plain integrity one because a duplicate key
    // usually carries a class 23 state too.
    if (duplicada && (integridade || d.estado.startsWith(QLatin1String("HY")))) {
        // The shared write routine looks for the word after the first character.
        const bool temPalavra = t.indexOf(QLatin1String("duplicate"), 1) >= 1 || t.indexOf(QLatin1String("duplicada"), 1) >= 1;
        // The search is case sensitive and starts at the second character. "Cannot insert
        // duplicate key" passes unchanged, while "Duplicate entry" gets the prefix, which itself
        // contains the word.
        return ErroBD(TipoErro::ChaveDuplicada, temPalavra ? t : QStringLiteral("Chave duplicada: ") + t, d.nativo);
    }
    if (integridade) return ErroBD(TipoErro::Integridade, t, d.nativo);
    // Serialization failures, timeouts and locks are kept apart as Ocupado, so callers can tell
    // them from errors in the statement itself.
    if (d.estado == QLatin1String("40001") || d.estado == QLatin1String("HYT00") || d.estado == QLatin1String("HYT01")
        || d.nativo == 1205 || t.contains(QLatin1String("database is locked"), Qt::CaseInsensitive))
        return ErroBD(TipoErro::Ocupado, t, d.nativo);
    return ErroBD(TipoErro::Outro, t, d.nativo);
}

// SQL_NO_DATA is let through because an UPDATE or DELETE that matches no row answers it on
// execution. A loop that ends on SQL_NO_DATA must test for it before calling this.
void verificar(SQLRETURN rc, SQLSMALLINT tipoHandle, SQLHANDLE handle)
{
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) throw erroOdbc(tipoHandle, handle);
}

[[noreturn]] void falharNoOdbc(const QString& texto) { throw ErroBD(TipoErro::Outro, texto); }

// The statement with its literals, quoted names and comments blanked, as far as the
// words the server acts on go. A NUL is allowed only inside a '...' literal: elsewhere
// a driver that stops at it would run less than the statement says.
QString semLiterais(const QString& sql)
{
    QString r = sql;
    const qsizetype n = r.size();
    // Characters become blanks instead of being removed, so length and word boundaries hold. In
    // SELECT ';' AS x the semicolon disappears and does not count as a statement separator in
    // exigirConsulta.
    auto apagar = [&](qsizetype de, qsizetype ate, bool aceitaNulo) {
        for (qsizetype k = de; k < ate; ++k) {
            if (r[k].isNull() && !aceitaNulo) falharNoOdbc(QStringLiteral("Caractere nulo na instrução SQL."));
            r[k] = QLatin1Char(' ');
        }
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = r[i];
        qsizetype fim = -1;
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar fecha = c == u'[' ? QChar(u']') : c;
            fim = i + 1;
            for (;;) {
                // The closing mark is searched from after the opening one. Without a closing mark,
                // everything to the end is treated as part of the literal or name.
                fim = r.indexOf(fecha, fim);
                if (fim < 0) {
                    fim = n;
                    break;
                }
                ++fim;
                // As in 'it''s', the pair does not close the text; stopping there would leave the
                // remainder to be read as SQL.
                if (fim < n && r[fim] == fecha) { // doubled: part of the text
                    ++fim;
                    continue;
                }
                break;
            }
            apagar(i, fim, c == u'\'');
        } else if (c == u'-' && i + 1 < n && r[i + 1] == u'-') {
            // The newline stays outside the blanked range and goes through the ordinary branch.
            fim = r.indexOf(u'\n', i);
            if (fim < 0) fim = n;
            apagar(i, fim, false);
        } else if (c == u'/' && i + 1 < n && r[i + 1] == u'*') {
            fim = r.indexOf(QLatin1String("*/"), i + 2);
            fim = fim < 0 ? n : fim + 2;
            apagar(i, fim, false);
        } else {
            if (c.isNull()) falharNoOdbc(QStringLiteral("Caractere nulo na instrução SQL."));
            ++i;
            continue;
        }
        i = fim;
    }
    return r;
}

// Only a single SELECT: consultar runs outside the caller's write transaction.
void exigirConsulta(const QString& codigo)
{
    // Matches whole identifiers, so a column called INTO_DATA is not taken for the word INTO.
    static const QRegularExpression palavra(QStringLiteral("[A-Za-z_][A-Za-z0-9_$#@]*"));
    const QString texto = codigo.trimmed();
    qsizetype inicio = 0;
    while (inicio < texto.size() && (texto[inicio] == u'(' || texto[inicio].isSpace())) ++inicio;
    // Opening parentheses are skipped first, so (SELECT ...) passes. The character after the sixth
    // is checked so that SELECTED does not, and a statement starting with WITH is refused.
    bool consulta = texto.mid(inicio, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0
                    && (inicio + 6 == texto.size() || !texto[inicio + 6].isLetterOrNumber());
    // SELECT ... INTO creates a table; a ; would start a second statement.
    const qsizetype pontoVirgula = texto.indexOf(u';');
    // Only a semicolon in the last position is accepted. "SELECT 1; -- x" passes, because the
    // comment is already blank and trimmed away; "SELECT 1;;" does not.
    if (pontoVirgula >= 0 && pontoVirgula < texto.size() - 1) consulta = false;
    for (auto it = palavra.globalMatch(texto); consulta && it.hasNext();)
        if (it.next().captured().compare(QLatin1String("INTO"), Qt::CaseInsensitive) == 0) consulta = false;
    if (!consulta)
        falharNoOdbc(
            QStringLiteral("Só consultas devolvem registros: use executar para instruções que alteram dados."));
}

Dialeto dialetoDe(const QString& tipo)
{
    // The prefix covers the three SQL Server settings that Conexao::abrir accepts.
    if (tipo.startsWith(QLatin1String("SQL-SERVER"))) return Dialeto::SqlServer;
    if (tipo == QLatin1String("ORACLE")) return Dialeto::Oracle;
    return Dialeto::Odbc;
}

SQL_TIMESTAMP_STRUCT carimbo(const QDateTime& dt)
{
    // The zeroed structure leaves the fraction at 0, so stamps are sent in whole seconds.
    SQL_TIMESTAMP_STRUCT c = {};
    c.year = static_cast<SQLSMALLINT>(dt.date().year());
    c.month = static_cast<SQLUSMALLINT>(dt.date().month());
    c.day = static_cast<SQLUSMALLINT>(dt.date().day());
    c.hour = static_cast<SQLUSMALLINT>(dt.time().hour());
    c.minute = static_cast<SQLUSMALLINT>(dt.time().minute());
    c.second = static_cast<SQLUSMALLINT>(dt.time().second());
    return c;
}

} // namespace

// One statement handle with the buffers of its parameters.
class ConexaoOdbc::Comando {
public:
    Comando(SQLHDBC dbc, const QString& sql, const QVariantList& parametros)
    {
        verificar(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st_), SQL_HANDLE_DBC, dbc);
        // Kept as a member so that the characters handed to the driver last as long as the
        // statement.
        texto_ = sql;
        // With its length: a NUL inside a literal is part of the text, not its end.
        verificar(SQLPrepareW(st_, const_cast<SQLWCHAR*>(largo(texto_)), static_cast<SQLINTEGER>(texto_.size())),
                  SQL_HANDLE_STMT, st_);
        // Sized once, before any binding: the driver keeps the addresses of each buffer and
        // indicator until execution, and growing the vector later would move them.
        buffers_.resize(parametros.size());
        for (int i = 0; i < parametros.size(); ++i) vincular(i, parametros.at(i));
    }
    // Freeing the handle also closes its cursor and discards unread rows, so results have to be
    // read while the Comando lives.
    ~Comando() { SQLFreeHandle(SQL_HANDLE_STMT, st_); }

    void executar() { verificar(SQLExecute(st_), SQL_HANDLE_STMT, st_); }
    SQLHSTMT handle() const { return st_; }

private:
    struct Buffer {
        QByteArray dados;
        SQLLEN indicador = 0;
    };

    void vincular(int i, const QVariant& v)
    {
        Buffer& b = buffers_[i];
        // ODBC numbers parameters from 1, the list from 0.
        const SQLUSMALLINT posicao = static_cast<SQLUSMALLINT>(i + 1);
        SQLSMALLINT tipoC = SQL_C_WCHAR, tipoSql = SQL_WVARCHAR;
        SQLULEN tamanhoColuna = 1;
        SQLSMALLINT decimais = 0;
        // A null variant is sent as a null VARCHAR whatever type it carries, with SQL_NULL_DATA as
        // its indicator and no data pointer.
        if (v.isNull() || !v.isValid()) {
            tipoC = SQL_C_CHAR;
            tipoSql = SQL_VARCHAR;
            b.indicador = SQL_NULL_DATA;
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short: {
                const qint64 n = v.toLongLong();
                // QByteArray copies the bytes, which is needed because n is gone by the time
                // SQLExecute reads the value.
                b.dados = QByteArray(reinterpret_cast<const char*>(&n), sizeof n);
                tipoC = SQL_C_SBIGINT;
                tipoSql = SQL_BIGINT;
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float: {
                const double d = v.toDouble();
                b.dados = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
                tipoC = SQL_C_DOUBLE;
                tipoSql = SQL_DOUBLE;
                break;
            }
            case QMetaType::QDate:
            case QMetaType::QDateTime: {
                // A plain date is sent as midnight. consultar does the reverse and gives a stamp
                // at midnight back as a QDate.
                const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
                const SQL_TIMESTAMP_STRUCT c = carimbo(dt);
                b.dados = QByteArray(reinterpret_cast<const char*>(&c), sizeof c);
                tipoC = SQL_C_TYPE_TIMESTAMP;
                tipoSql = SQL_TYPE_TIMESTAMP;
                // The length of yyyy-mm-dd hh:mm:ss, a stamp without fraction.
                tamanhoColuna = 19;
                break;
            }
            case QMetaType::QByteArray:
                b.dados = v.toByteArray();
                tipoC = SQL_C_BINARY;
                tipoSql = SQL_VARBINARY;
                // At least 1, because a driver may refuse a column size of zero for an empty
                // value; the indicator still says 0 bytes.
                tamanhoColuna = qMax<SQLULEN>(1, b.dados.size());
                break;
            default: {
                const QString s = v.toString();
                // The data is measured in bytes and the column in characters: "abc" gives 6 bytes
                // and a column size of 3.
                b.dados = QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
                tamanhoColuna = qMax<SQLULEN>(1, s.size());
            }
            }
            b.indicador = b.dados.size();
        }
        // Binds addresses, not values: the driver reads dados and indicador when the statement is
        // executed.
        verificar(SQLBindParameter(st_, posicao, SQL_PARAM_INPUT, tipoC, tipoSql, tamanhoColuna, decimais,
                                   b.indicador == SQL_NULL_DATA ? nullptr : b.dados.data(), b.dados.size(), &b.indicador),
                  SQL_HANDLE_STMT, st_);
    }

    SQLHSTMT st_ = nullptr;
    QString texto_;
    QVector<Buffer> buffers_;
};

ConexaoOdbc::ConexaoOdbc(const ParametrosConexao& p) : dialeto_(dialetoDe(p.tipoAcesso)), tipoAcesso_(p.tipoAcesso)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
        throw ErroBD(TipoErro::Outro, QStringLiteral("Não foi possível iniciar o gerenciador ODBC."));
    // The version must be declared before a connection handle can be allocated from this
    // environment.
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    // A constructor that throws does not get its destructor run, so the handles have to be
    // released here.
    try {
        verificar(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), SQL_HANDLE_ENV, env_);
        const QString texto = p.odbc;
        SQLWCHAR saida[1024];
        SQLSMALLINT tamanho = 0;
        const SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, const_cast<SQLWCHAR*>(largo(texto)), SQL_NTS, saida, 1024,
                                               &tamanho, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(rc)) {
            const Diagnostico d = diagnostico(SQL_HANDLE_DBC, dbc_);
            throw ErroBD(TipoErro::Outro, d.texto, d.nativo);
        }
        // Makes the session read date texts day first: '03/04/2024' is 3 April. It can go through
        // executar because dbc_ is already set and connected.
        if (dialeto_ == Dialeto::SqlServer) executar(QStringLiteral("SET DATEFORMAT dmy"));
    } catch (...) {
        if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
        dbc_ = env_ = nullptr;
        throw;
    }
}

ConexaoOdbc::~ConexaoOdbc() { fechar(); }

void ConexaoOdbc::exigirAberta() const
{
    // A null dbc_ is what marks the connection as closed; fechar sets it.
    if (!dbc_) throw ErroBD(TipoErro::Outro, QStringLiteral("A conexão com o banco de dados está fechada."));
}

int ConexaoOdbc::executar(const QString& sql, const QVariantList& parametros)
{
    exigirAberta();
    // Called for its check alone: it throws on a NUL outside a '...' literal, and the blanked text
    // is not used.
    semLiterais(sql);
    Comando c(dbc_, sql, parametros);
    c.executar();
    SQLLEN linhas = 0;
    // Drivers answer -1 when a count does not apply or is unknown; callers then get 0.
    if (!SQL_SUCCEEDED(SQLRowCount(c.handle(), &linhas)) || linhas < 0) linhas = 0;
    return static_cast<int>(linhas);
}

Recordset ConexaoOdbc::consultar(const QString& sql, const QVariantList& parametros, Cursor cursor)
{
    exigirAberta();
    // Done before the statement is prepared, so a refused one does not reach the server.
    exigirConsulta(semLiterais(sql));
    Comando c(dbc_, sql, parametros);
    c.executar();
    SQLHSTMT st = c.handle();
    SQLSMALLINT colunas = 0;
    verificar(SQLNumResultCols(st, &colunas), SQL_HANDLE_STMT, st);
    QStringList nomes;
    QVector<SQLSMALLINT> tipos(colunas);
    for (SQLUSMALLINT i = 1; i <= colunas; ++i) {
        SQLWCHAR nome[256] = {};
        SQLSMALLINT tamanhoNome = 0, tipo = 0, decimais = 0, nulo = 0;
        SQLULEN tamanhoColuna = 0;
        verificar(SQLDescribeColW(st, i, nome, 256, &tamanhoNome, &tipo, &tamanhoColuna, &decimais, &nulo),
                  SQL_HANDLE_STMT, st);
        // The reported length can exceed the buffer when a name was cut, hence the cap at 255.
        nomes << QString::fromUtf16(reinterpret_cast<const char16_t*>(nome), qMin<int>(tamanhoNome, 255));
        tipos[i - 1] = tipo;
    }
    // Cells are added in row order with no mark between rows. Each column must therefore add
    // exactly one value, Null included, or the cells after it would shift.
    auto linhas = std::make_unique<LinhasMemoria>(nomes, cursor == Cursor::Cliente);
    for (;;) {
        const SQLRETURN rc = SQLFetch(st);
        // Tested before verificar, which accepts SQL_NO_DATA and would let the loop run on
        // forever.
        if (rc == SQL_NO_DATA) break;
        verificar(rc, SQL_HANDLE_STMT, st);
        for (SQLUSMALLINT i = 1; i <= colunas; ++i) {
            SQLLEN indicador = 0;
            switch (tipos[i - 1]) {
            case SQL_INTEGER:
            case SQL_SMALLINT:
            case SQL_TINYINT:
            case SQL_BIGINT:
            case SQL_BIT: {
                qint64 n = 0;
                verificar(SQLGetData(st, i, SQL_C_SBIGINT, &n, sizeof n, &indicador), SQL_HANDLE_STMT, st);
                // n stays 0 for a Null, so the indicator is what tells a Null from a real zero.
                linhas->adicionar(indicador == SQL_NULL_DATA ? QVariant() : QVariant(static_cast<qlonglong>(n)));
                break;
            }
            case SQL_DOUBLE:
            case SQL_FLOAT:
            case SQL_REAL:
            case SQL_NUMERIC:
            case SQL_DECIMAL: {
                // Exact decimal types are read as double too, so they carry about 15 significant
                // digits.
                double d = 0;
                verificar(SQLGetData(st, i, SQL_C_DOUBLE, &d, sizeof d, &indicador), SQL_HANDLE_STMT, st);
                linhas->adicionar(indicador == SQL_NULL_DATA ? QVariant() : QVariant(d));
                break;
            }
            case SQL_TYPE_DATE:
            case SQL_TYPE_TIMESTAMP:
            case SQL_DATETIME: {
                SQL_TIMESTAMP_STRUCT c = {};
                verificar(SQLGetData(st, i, SQL_C_TYPE_TIMESTAMP, &c, sizeof c, &indicador), SQL_HANDLE_STMT, st);
                if (indicador == SQL_NULL_DATA) {
                    linhas->adicionar(QVariant());
                } else {
                    const QDate dia(c.year, c.month, c.day);
                    const QTime hora(c.hour, c.minute, c.second);
                    // The value alone decides the type: one column can give QDate in a row at
                    // midnight and QDateTime in the next.
                    linhas->adicionar(hora == QTime(0, 0) ? QVariant(dia) : QVariant(QDateTime(dia, hora)));
                }
                break;
            }
            case SQL_BINARY:
            case SQL_VARBINARY:
            case SQL_LONGVARBINARY: {
                QByteArray b;
                char pedaco[4096];
                for (;;) {
                    const SQLRETURN r = SQLGetData(st, i, SQL_C_BINARY, pedaco, sizeof pedaco, &indicador);
                    if (r == SQL_NO_DATA) break;
                    verificar(r, SQL_HANDLE_STMT, st);
                    if (indicador == SQL_NULL_DATA) break;
                    // The indicator holds the bytes left before this call, not those delivered. A
                    // value of 10000 bytes arrives as 4096, 4096 and 1808, with indicators 10000,
                    // 5904 and 1808.
                    const SQLLEN n = (indicador == SQL_NO_TOTAL || indicador > SQLLEN(sizeof pedaco)) ? SQLLEN(sizeof pedaco) : indicador;
                    b.append(pedaco, n);
                    // A cut piece answers SQL_SUCCESS_WITH_INFO; plain SQL_SUCCESS means the rest
                    // of the value fitted.
                    if (r == SQL_SUCCESS) break;
                }
                linhas->adicionar(indicador == SQL_NULL_DATA ? QVariant() : QVariant(b));
                break;
            }
            // Types without a case of their own are converted to text by the driver, and read
            // piece by piece like the binary ones.
            default: {
                QString s;
                SQLWCHAR pedaco[2048];
                bool nulo = false;
                for (;;) {
                    const SQLRETURN r = SQLGetData(st, i, SQL_C_WCHAR, pedaco, sizeof pedaco, &indicador);
                    if (r == SQL_NO_DATA) break;
                    verificar(r, SQL_HANDLE_STMT, st);
                    if (indicador == SQL_NULL_DATA) {
                        nulo = true;
                        break;
                    }
                    // Every text piece ends in a terminator, so 4096 bytes hold 2047 characters. A
                    // text of 3000 characters arrives as 2047 and 953; counting the terminator as
                    // data would put a NUL in the middle.
                    const SQLLEN cabe = SQLLEN(sizeof pedaco) - SQLLEN(sizeof(SQLWCHAR));
                    const SQLLEN bytes = (indicador == SQL_NO_TOTAL || indicador > cabe) ? cabe : indicador;
                    s.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(pedaco), bytes / 2));
                    if (r == SQL_SUCCESS) break;
                }
                linhas->adicionar(nulo ? QVariant() : QVariant(s));
            }
            }
        }
    }
    return Recordset(std::move(linhas));
}

void ConexaoOdbc::iniciarTransacao()
{
    exigirAberta();
    // One flag describes the whole connection, so transactions do not nest.
    if (emTransacao_) throw ErroBD(TipoErro::Outro, QStringLiteral("Já existe uma transação ativa nesta conexão."));
    // ODBC has no begin call: with autocommit off, the next statement opens the transaction.
    verificar(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_HANDLE_DBC, dbc_);
    emTransacao_ = true;
}

void ConexaoOdbc::encerrarTransacao(bool confirmar)
{
    exigirAberta();
    if (!emTransacao_)
        throw ErroBD(TipoErro::Outro, confirmar ? QStringLiteral("Não há transação ativa para confirmar.")
                                                : QStringLiteral("Não há transação ativa para desfazer."));
    // If this throws, emTransacao_ is still true, so a failed commit can be followed by desfazer,
    // as EscopoTransacao does in its destructor.
    verificar(SQLEndTran(SQL_HANDLE_DBC, dbc_, confirmar ? SQL_COMMIT : SQL_ROLLBACK), SQL_HANDLE_DBC, dbc_);
    // Cleared before autocommit is restored, because the transaction has ended even if that last
    // call fails.
    emTransacao_ = false;
    verificar(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
              SQL_HANDLE_DBC, dbc_);
}

void ConexaoOdbc::confirmar() { encerrarTransacao(true); }
void ConexaoOdbc::desfazer() { encerrarTransacao(false); }

void ConexaoOdbc::fechar()
{
    // Makes a second call harmless, such as the destructor's after an explicit close.
    if (!dbc_) return;
    // An open transaction has to end first, or the driver refuses to disconnect; unconfirmed work
    // is rolled back. Results are ignored here because the destructor also takes this path.
    if (emTransacao_) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
    SQLDisconnect(dbc_);
    // The connection handle goes before the environment it was allocated from.
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
    dbc_ = env_ = nullptr;
    emTransacao_ = false;
}

} // namespace db
