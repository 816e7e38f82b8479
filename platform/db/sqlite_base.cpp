/*
 * Carries values between Qt and the SQLite C API and turns its result codes into ErroBD. A
 * statement is prepared by Instrucao, gets its values through vincularTodos, is stepped by proxima
 * and is read through ler; a failure on the way goes through erro, which reads the connection's
 * last error and so must run before another call on it. Dates and times are stored as text, and
 * the declared column type tells how to read them back. The last function is separate and prepares
 * the file for a copy of a database.
 */
#include "platform/db/sqlite_base.h"

#include "platform/db/acesso_ddl.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringEncoder>
#include <QTime>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::sqlite {

namespace {

// Finds prefixo anywhere in the message, not just at its start. An empty result means it is absent
// or nothing follows it, and callers take that as the sign to try the next pattern.
QString depoisDe(const QString& msg, QLatin1String prefixo)
{
    const int i = msg.indexOf(prefixo);
    return i < 0 ? QString() : msg.mid(i + prefixo.size()).trimmed();
}

// These failures share SQLite's general error code, so only the English wording of the message
// tells them apart. A message that fits no pattern is passed on whole after a general heading.
QString textoOutro(const QString& msg)
{
    QString detalhe = depoisDe(msg, QLatin1String("no such table:"));
    if (!detalhe.isEmpty()) return QStringLiteral("A tabela ou consulta '%1' não existe.").arg(detalhe);
    detalhe = depoisDe(msg, QLatin1String("no such column:"));
    if (!detalhe.isEmpty()) return QStringLiteral("O campo '%1' não existe.").arg(detalhe);
    detalhe = depoisDe(msg, QLatin1String("no such function:"));
    if (!detalhe.isEmpty()) return QStringLiteral("A função '%1' não é suportada pelo banco de dados desktop.").arg(detalhe);
    if (msg.startsWith(QLatin1String("duplicate column name:")))
        return QStringLiteral("O campo '%1' já existe na tabela.").arg(depoisDe(msg, QLatin1String("name:")));
    // The 21 characters taken off are the 6 of the start and the 15 of the ending, spaces
    // included: "table Foo already exists" has 24, which leaves the 3 of Foo. The index message
    // below has the same lengths.
    if (msg.startsWith(QLatin1String("table ")) && msg.endsWith(QLatin1String(" already exists")))
        return QStringLiteral("A tabela %1 já existe.").arg(msg.mid(6, msg.size() - 21));
    if (msg.startsWith(QLatin1String("index ")) && msg.endsWith(QLatin1String(" already exists")))
        return QStringLiteral("O índice %1 já existe.").arg(msg.mid(6, msg.size() - 21));
    return QStringLiteral("Erro no banco de dados: ") + msg;
}

// A QDateTime at midnight is written as the day alone, 10 characters and not 19, so it equals the
// text of a QDate for that day. Read from a date column, it comes back as a QDate.
QString textoData(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    const QDateTime dt = v.toDateTime();
    if (dt.time() == QTime(0, 0)) return dt.date().toString(Qt::ISODate);
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// "yyyy-MM-dd" as Qt::ISODate writes a day of the years 1 to 9999; false for any other.
bool textoDiaIso(const QDate& d, char (&t)[10])
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return false;
    // Writes two digits from index i, so valor must be 0 to 99: 7 becomes 07. That is why the year
    // goes in halves, 1985 as 19 and 85. No terminating zero is written, and the caller passes the
    // length 10.
    const auto dois = [&t](int valor, int i) {
        t[i] = char('0' + valor / 10);
        t[i + 1] = char('0' + valor % 10);
    };
    dois(d.year() / 100, 0);
    dois(d.year() % 100, 2);
    t[4] = '-';
    dois(d.month(), 5);
    t[7] = '-';
    dois(d.day(), 8);
    return true;
}

} // namespace

QString mensagemNaoNulo(const QString& tabela, const QString& coluna)
{
    return QStringLiteral("O campo '%1.%2' não pode conter um valor Nulo porque a propriedade Requerido deste "
                          "campo está definida como Verdadeiro. Insira um valor neste campo.")
        .arg(tabela, coluna);
}

// Builds the exception and leaves the throwing to the caller. With a connection, the extended code
// and message come from it and codigo is not used; without one, codigo alone gives a general text.
// The native code kept in the exception is the extended one.
ErroBD erro(sqlite3* db, int codigo, Verbo verbo)
{
    const int estendido = db ? sqlite3_extended_errcode(db) : codigo;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(codigo));
    // The low byte of an extended code is its basic code, so the variants of busy and locked are
    // caught together: 517 & 0xff is 5, which is SQLITE_BUSY.
    const int basico = estendido & 0xff;
    if (basico == SQLITE_BUSY || basico == SQLITE_LOCKED)
        return ErroBD(TipoErro::Ocupado,
                      QStringLiteral("O banco de dados está bloqueado por outro usuário e o tempo de espera se "
                                     "esgotou. Tente novamente (%1).")
                          .arg(msg),
                      estendido);
    switch (estendido) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return ErroBD(TipoErro::ChaveDuplicada,
                      QStringLiteral("Chave duplicada: as alterações solicitadas na tabela não foram bem-sucedidas "
                                     "porque criariam valores duplicados no índice ou chave primária (%1).")
                          .arg(depoisDe(msg, QLatin1String("failed:"))),
                      estendido);
    // SQLite's message for a foreign key does not say which table or which side of the relation
    // failed, so the verb of the statement chooses the text.
    case SQLITE_CONSTRAINT_FOREIGNKEY: {
        QString texto;
        switch (verbo) {
        case Verbo::Excluir:
            texto = QStringLiteral("O registro não pode ser excluído ou alterado porque outra tabela inclui "
                                   "registros relacionados.");
            break;
        case Verbo::Inserir:
            texto = QStringLiteral("Não é possível adicionar ou alterar um registro porque um registro "
                                   "relacionado é requerido em outra tabela.");
            break;
        default:
            texto = QStringLiteral("Não é possível alterar o registro: a alteração violaria a relação entre "
                                   "tabelas (um registro relacionado é requerido, ou outra tabela inclui "
                                   "registros relacionados).");
        }
        return ErroBD(TipoErro::Integridade, texto, estendido);
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
        const QString alvo = depoisDe(msg, QLatin1String("failed:"));
        // The message ends in table and column: for Clientes.Nome the point is at 8, so left(8)
        // gives the table and mid(9) the column.
        const int ponto = alvo.indexOf(QLatin1Char('.'));
        return ErroBD(TipoErro::Integridade, mensagemNaoNulo(alvo.left(ponto), alvo.mid(ponto + 1)), estendido);
    }
    case SQLITE_CONSTRAINT_TRIGGER:
        // The message is the text the trigger itself gave to RAISE, so it goes to the user
        // unchanged.
        return ErroBD(TipoErro::Integridade, msg, estendido);
    case SQLITE_CONSTRAINT_CHECK: {
        const QString nome = depoisDe(msg, QLatin1String("failed:"));
        // A failed CHECK reports the name of the constraint. One that begins with this prefix is a
        // width limit, and the rest of its name is the field shown to the user. Such names must
        // keep that form, or the general message appears in its place.
        const QLatin1String prefixo(acesso::kPrefixoLargura);
        if (nome.startsWith(prefixo))
            return ErroBD(TipoErro::Outro,
                          QStringLiteral("O campo '%1' é pequeno demais para aceitar a quantidade de dados que "
                                         "você tentou adicionar.")
                              .arg(nome.mid(prefixo.size())),
                          estendido);
        return ErroBD(TipoErro::Outro, QStringLiteral("Erro no banco de dados: ") + msg, estendido);
    }
    case SQLITE_MISMATCH:
        return ErroBD(TipoErro::Outro, QStringLiteral("Tipo de dados incompatível na expressão de critério (%1).").arg(msg),
                      estendido);
    default:
        return ErroBD(TipoErro::Outro, textoOutro(msg), estendido);
    }
}

// Texts and byte arrays are bound without a copy (SQLITE_STATIC), so v must stay alive and
// unchanged until the statement has finished with it or the position is bound again. The other
// texts are built in local buffers that end with their block, so SQLite must copy them
// (SQLITE_TRANSIENT). Positions start at 1.
void vincular(sqlite3* db, sqlite3_stmt* st, int posicao, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (v.isNull() || !v.isValid()) {
        rc = sqlite3_bind_null(st, posicao);
    } else {
        switch (v.typeId()) {
        case QMetaType::QString: {
            const QString& s = *static_cast<const QString*>(v.constData());
            rc = sqlite3_bind_text16(st, posicao, s.utf16(), static_cast<int>(s.size() * sizeof(QChar)), SQLITE_STATIC);
            break;
        }
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(st, posicao, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(st, posicao, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st, posicao, v.toDouble());
            break;
        case QMetaType::QDate:
            // Written by hand: the formatting machinery cost more than the insert of a report line.
            if (char t[10]; textoDiaIso(*static_cast<const QDate*>(v.constData()), t)) {
                rc = sqlite3_bind_text(st, posicao, t, 10, SQLITE_TRANSIENT);
                break;
            }
            // Reached by a QDate outside the years 1 to 9999 or an invalid one, which textoData
            // then formats.
            [[fallthrough]];
        case QMetaType::QDateTime: {
            const QByteArray s = textoData(v).toUtf8();
            rc = sqlite3_bind_text(st, posicao, s.constData(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QTime: {
            const QByteArray s = v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(st, posicao, s.constData(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
            rc = sqlite3_bind_blob(st, posicao, b.constData(), static_cast<int>(b.size()), SQLITE_STATIC);
            break;
        }
        default: {
            const QByteArray s = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, posicao, s.constData(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) throw erro(db, rc);
}

// SQLite would take a parameter without a value as NULL and run the statement all the same, so a
// difference in number is stopped before anything is bound.
void exigirParametros(sqlite3_stmt* st, qsizetype quantidade)
{
    if (sqlite3_bind_parameter_count(st) != quantidade)
        throw ErroBD(TipoErro::Outro, QStringLiteral("A quantidade de parâmetros não confere com a instrução SQL."));
}

void vincularTodos(sqlite3* db, sqlite3_stmt* st, const QVariantList& valores)
{
    exigirParametros(st, valores.size());
    for (int i = 0; i < valores.size(); ++i) vincular(db, st, i + 1, valores.at(i));
}

// An upper bound: one UTF-16 unit takes at most 3 bytes in UTF-8, as the euro sign does, and a
// surrogate pair takes 4 bytes for its 2 units. Other types need no room in the shared buffer.
qsizetype espacoUtf8(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData())->size() * 3 : 0;
}

// Encodes at livre and returns the first byte after the text, where the next one may start. The
// caller must have left espacoUtf8 bytes free there, as nothing is checked here. SQLite keeps the
// pointer, so the buffer must not move or change while the statement uses it.
char* vincularTexto(sqlite3* db, sqlite3_stmt* st, int posicao, QStringView texto, char* livre)
{
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char* fim = utf8.appendToBuffer(livre, texto);
    const int rc = sqlite3_bind_text(st, posicao, livre, int(fim - livre), SQLITE_STATIC);
    if (rc != SQLITE_OK) throw erro(db, rc);
    return fim;
}

// Handles the commonest types by reading the stored value directly, and returns the place where
// the next text may go. Only a text moves livre forward.
char* vincular(sqlite3* db, sqlite3_stmt* st, int posicao, const QVariant& v, char* livre)
{
    int rc;
    switch (v.typeId()) {
    case QMetaType::QString:
        if (v.isNull()) {
            rc = sqlite3_bind_null(st, posicao);
            break;
        }
        return vincularTexto(db, st, posicao, *static_cast<const QString*>(v.constData()), livre);
    case QMetaType::LongLong:
        rc = v.isNull() ? sqlite3_bind_null(st, posicao)
                        : sqlite3_bind_int64(st, posicao, *static_cast<const qlonglong*>(v.constData()));
        break;
    case QMetaType::Int:
        rc = v.isNull() ? sqlite3_bind_null(st, posicao)
                        : sqlite3_bind_int64(st, posicao, *static_cast<const int*>(v.constData()));
        break;
    case QMetaType::Double:
        rc = v.isNull() ? sqlite3_bind_null(st, posicao)
                        : sqlite3_bind_double(st, posicao, *static_cast<const double*>(v.constData()));
        break;
    default:
        // Dates, blobs, invalid variants and the remaining types take the general path, which does
        // not use the buffer.
        vincular(db, st, posicao, v);
        return livre;
    }
    if (rc != SQLITE_OK) throw erro(db, rc);
    return livre;
}

// Lets one buffer serve many rows, growing when a row needs more and never shrinking. The texts of
// the previous row are overwritten, so the statement must be reset before it is bound again, and
// textos must outlive its use.
void vincularTodos(sqlite3* db, sqlite3_stmt* st, const QVariantList& valores, QByteArray& textos)
{
    exigirParametros(st, valores.size());
    // The file keeps UTF-8: texts handed over in UTF-16 would be converted again by SQLite
    // into memory of its own, on every row.
    qsizetype espaco = 0;
    for (const QVariant& v : valores) espaco += espacoUtf8(v);
    // All the room is made before the first bind, because a resize in between could move texts
    // that SQLite already points to. For "ab" and "é" it is 6 + 3 = 9 bytes, of which 2 + 2 are
    // used.
    if (textos.size() < espaco) textos.resize(espaco);
    char* livre = textos.data();
    for (int i = 0; i < valores.size(); ++i) livre = vincular(db, st, i + 1, valores.at(i), livre);
}

// SQLite has no date type, so the type written in CREATE TABLE marks these columns. An expression
// has no declared type and is read as it is stored, even when it is computed from a date column.
TipoLeitura tipoLeitura(sqlite3_stmt* st, int coluna)
{
    const char* declarado = sqlite3_column_decltype(st, coluna);
    if (!declarado) return TipoLeitura::Comum;
    if (qstricmp(declarado, "DATETEXT") == 0) return TipoLeitura::Data;
    if (qstricmp(declarado, "TIMETEXT") == 0) return TipoLeitura::Hora;
    return TipoLeitura::Comum;
}

// The type is asked of each value and not of the column, since SQLite lets the rows of one column
// differ. tipo matters for texts only.
QVariant ler(sqlite3_stmt* st, int coluna, TipoLeitura tipo)
{
    switch (sqlite3_column_type(st, coluna)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, coluna)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, coluna));
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, coluna);
        return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, coluna)));
    }
    default: {
        // The pointer is fetched before the size: this call may convert the text to UTF-16, and
        // the byte count must be that of the converted text.
        const void* p = sqlite3_column_text16(st, coluna);
        const QString s(static_cast<const QChar*>(p), sqlite3_column_bytes16(st, coluna) / int(sizeof(QChar)));
        if (tipo == TipoLeitura::Data) {
            // The length tells the two forms written by textoData apart: 10 for a day, 19 for a
            // day with its time. A text of another length, or one that is no valid date, is
            // returned as the string it is, so nothing stored is lost.
            if (s.size() == 10) {
                const QDate d = QDate::fromString(s, Qt::ISODate);
                if (d.isValid()) return QVariant(d);
            } else if (s.size() == 19) {
                const QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (dt.isValid()) return QVariant(dt);
            }
        } else if (tipo == TipoLeitura::Hora) {
            const QTime h = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
            if (h.isValid()) return QVariant(h);
        }
        return QVariant(s);
    }
    }
}

Instrucao::Instrucao(sqlite3* db, const QString& sql, Verbo verbo) : db_(db), verbo_(verbo)
{
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), static_cast<int>(sql.size() * sizeof(QChar)), &st_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is released here.
        // After a failed prepare it is null, which sqlite3_finalize accepts.
        sqlite3_finalize(st_);
        st_ = nullptr;
        throw erro(db, rc, verbo);
    }
}

Instrucao::~Instrucao() { sqlite3_finalize(st_); }

// The values are bound without copying texts and blobs, so the list must outlive the steps that
// follow. Returning the object lets the calls be chained.
Instrucao& Instrucao::com(const QVariantList& valores)
{
    vincularTodos(db_, st_, valores);
    return *this;
}

// True means a row is ready for valor; false means the statement has finished. Do not call it
// again after false: SQLite would start the statement over, and an insert would run twice.
bool Instrucao::proxima()
{
    // SQL that is empty or only a comment prepares without error but gives no statement, which
    // counts as having no rows.
    if (!st_) return false;
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw erro(db_, rc, verbo_);
}

// Valid only after proxima returned true. Dates come back as text here, because the declared type
// is not looked at.
QVariant Instrucao::valor(int coluna) const { return ler(st_, coluna, TipoLeitura::Comum); }

void executar(sqlite3* db, const QString& sql, const QVariantList& valores)
{
    Instrucao(db, sql).com(valores).executar();
}

// No row and a NULL in the first column both give an invalid QVariant, so the caller cannot tell
// them apart. Further rows are not read.
QVariant escalar(sqlite3* db, const QString& sql, const QVariantList& valores)
{
    Instrucao i(db, sql);
    i.com(valores);
    return i.proxima() ? i.valor(0) : QVariant();
}

// Creates the copy as an empty file with the permissions of base, leaving the contents to be
// written afterwards. O_EXCL makes it fail when copia already exists, so an existing file is never
// overwritten. The lambda always throws, with its text taken from errno, so nothing runs after a
// call to it.
void criarArquivoDaCopia(const QString& copia, const QString& base)
{
    auto falhar = [&](const QString& arquivo) {
        throw ErroBD(TipoErro::Outro, QStringLiteral("Não foi possível criar a cópia %1: %2")
                                          .arg(arquivo, QString::fromLocal8Bit(std::strerror(errno))));
    };
    struct stat estado {};
    if (::stat(QFile::encodeName(base).constData(), &estado) != 0) falhar(base);
    // Private until it has the base's bits; the umask does not apply to fchmod.
    const int fd = ::open(QFile::encodeName(copia).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) falhar(copia);
    const bool ok = ::fchmod(fd, estado.st_mode & 0777) == 0;
    // Kept at once, since close and unlink may change errno before the message is made. The
    // half-prepared file is removed before throwing, so that a new attempt does not stop at
    // O_EXCL.
    const int erro = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(QFile::encodeName(copia).constData());
        errno = erro;
        falhar(copia);
    }
}

} // namespace db::sqlite
