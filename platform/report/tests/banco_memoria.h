#pragma once
// A small connection over an in-memory SQLite database (Qt's driver), enough
// for the report's readers; it keeps the last statement it ran.
#include "platform/db/conexao.h"

#include <QString>
#include <QVariantList>

namespace report::teste {

class BancoMemoria : public db::Conexao {
public:
    BancoMemoria();
    ~BancoMemoria() override;

    db::Dialeto dialeto() const override { return db::Dialeto::Access; }
    QString tipoAcesso() const override { return QStringLiteral("ACCESS"); }
    int executar(const QString& sql, const QVariantList& parametros = {}) override;
    db::Recordset consultar(const QString& sql, const QVariantList& parametros = {},
                            db::Cursor cursor = db::Cursor::SomenteAvanco) override;
    void iniciarTransacao() override;
    void confirmar() override;
    void desfazer() override;
    bool emTransacao() const override { return emTransacao_; }
    void fechar() override;
    bool aberta() const override;

    QString ultimoSql;
    QVariantList ultimosParametros;

private:
    QString nome_;
    bool emTransacao_ = false;
};

} // namespace report::teste
