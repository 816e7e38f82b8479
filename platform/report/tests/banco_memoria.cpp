#include "banco_memoria.h"

#include "platform/db/erro.h"
#include "platform/db/recordset_fonte.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

namespace report::teste {

namespace {

class FonteMemoria : public db::Recordset::Fonte {
public:
    FonteMemoria(QStringList nomes, std::vector<QVariantList> linhas)
        : nomes_(std::move(nomes)), linhas_(std::move(linhas)) {}
    bool eof() const override { return pos_ >= linhas_.size(); }
    void moveNext() override { ++pos_; }
    void moveFirst() override { pos_ = 0; }
    int recordCount() const override { return int(linhas_.size()); }
    int quantidadeCampos() const override { return int(nomes_.size()); }
    QString nomeCampo(int i) const override { return nomes_.at(i); }
    int indiceCampo(const QString& nome) const override
    {
        for (int i = 0; i < nomes_.size(); ++i)
            if (nomes_[i].compare(nome, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    db::Valor campo(int i) const override { return db::Valor(linhas_[pos_].at(i)); }

private:
    QStringList nomes_;
    std::vector<QVariantList> linhas_;
    size_t pos_ = 0;
};

QSqlQuery preparar(const QString& nome, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q(QSqlDatabase::database(nome));
    if (!q.prepare(sql))
        throw db::ErroBD(db::TipoErro::Outro, q.lastError().text());
    for (const QVariant& p : parametros)
        q.addBindValue(p);
    if (!q.exec())
        throw db::ErroBD(db::TipoErro::Outro, q.lastError().text());
    return q;
}

} // namespace

BancoMemoria::BancoMemoria()
{
    static int contador = 0;
    nome_ = QStringLiteral("report_teste_%1").arg(++contador);
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
    bd.setDatabaseName(QStringLiteral(":memory:"));
    if (!bd.open())
        throw db::ErroBD(db::TipoErro::Outro, bd.lastError().text());
}

BancoMemoria::~BancoMemoria()
{
    fechar();
    QSqlDatabase::removeDatabase(nome_);
}

int BancoMemoria::executar(const QString& sql, const QVariantList& parametros)
{
    ultimoSql = sql;
    ultimosParametros = parametros;
    return preparar(nome_, sql, parametros).numRowsAffected();
}

db::Recordset BancoMemoria::consultar(const QString& sql, const QVariantList& parametros, db::Cursor)
{
    ultimoSql = sql;
    ultimosParametros = parametros;
    QSqlQuery q = preparar(nome_, sql, parametros);
    QStringList nomes;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        nomes << r.fieldName(i);
    std::vector<QVariantList> linhas;
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < r.count(); ++i)
            l << q.value(i);
        linhas.push_back(l);
    }
    return db::Recordset(std::make_unique<FonteMemoria>(nomes, std::move(linhas)));
}

void BancoMemoria::iniciarTransacao()
{
    QSqlDatabase::database(nome_).transaction();
    emTransacao_ = true;
}

void BancoMemoria::confirmar()
{
    QSqlDatabase::database(nome_).commit();
    emTransacao_ = false;
}

void BancoMemoria::desfazer()
{
    QSqlDatabase::database(nome_).rollback();
    emTransacao_ = false;
}

void BancoMemoria::fechar()
{
    if (QSqlDatabase::contains(nome_))
        QSqlDatabase::database(nome_, false).close();
}

bool BancoMemoria::aberta() const { return QSqlDatabase::database(nome_, false).isOpen(); }

} // namespace report::teste
