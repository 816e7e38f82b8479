#pragma once
// Small pieces over the SQLite API shared by the desktop engine and its structure
// changes: the error texts and kinds, one prepared statement, values in and out.
#include "platform/db/erro.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

// What the failing statement was doing, for the wording of integrity errors.
enum class Verbo { Inserir,
                   Atualizar,
                   Excluir,
                   Outro };

ErroBD erro(sqlite3* db, int codigo, Verbo verbo = Verbo::Outro);
QString mensagemNaoNulo(const QString& tabela, const QString& coluna);

// Binds a program value: Null, numbers, texts, dates (ISO text, without the time
// at midnight), times, bytes.
void vincular(sqlite3* db, sqlite3_stmt* st, int posicao, const QVariant& valor);
void vincularTodos(sqlite3* db, sqlite3_stmt* st, const QVariantList& valores);
// The same with the texts written as UTF-8 into textos, which must stay untouched
// until the statement is reset.
void vincularTodos(sqlite3* db, sqlite3_stmt* st, const QVariantList& valores, QByteArray& textos);
// The pieces of that: the room a value's UTF-8 may take, and one value or text bound with
// its UTF-8 written at livre (answers the room after it).
qsizetype espacoUtf8(const QVariant& v);
char* vincular(sqlite3* db, sqlite3_stmt* st, int posicao, const QVariant& valor, char* livre);
char* vincularTexto(sqlite3* db, sqlite3_stmt* st, int posicao, QStringView texto, char* livre);
// Throws ErroBD when the statement asks for another number of values.
void exigirParametros(sqlite3_stmt* st, qsizetype quantidade);

// Column kinds that the engine gives back typed.
enum class TipoLeitura { Comum,
                         Data,
                         Hora };
TipoLeitura tipoLeitura(sqlite3_stmt* st, int coluna);
QVariant ler(sqlite3_stmt* st, int coluna, TipoLeitura tipo);

// One statement prepared and finalised with its owner.
class Instrucao {
public:
    Instrucao(sqlite3* db, const QString& sql, Verbo verbo = Verbo::Outro);
    ~Instrucao();
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;

    Instrucao& com(const QVariantList& valores);
    bool proxima(); // true while a row is there
    void executar()
    {
        while (proxima()) {}
    }
    sqlite3_stmt* handle() const { return st_; }
    QVariant valor(int coluna) const;
    QString texto(int coluna) const { return valor(coluna).toString(); }
    qint64 inteiro(int coluna) const { return valor(coluna).toLongLong(); }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    Verbo verbo_;
};

// Creates the empty file that a copy of the database file `base` is then written into,
// with base's permission bits from the start: the copy holds what the database holds.
// The file must not exist. Throws ErroBD.
void criarArquivoDaCopia(const QString& copia, const QString& base);

// Runs a statement of the engine's own to its end.
void executar(sqlite3* db, const QString& sql, const QVariantList& valores = {});
// First column of the first row, or an invalid value when there is none.
QVariant escalar(sqlite3* db, const QString& sql, const QVariantList& valores = {});

} // namespace db::sqlite
