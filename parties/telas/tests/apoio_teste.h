#pragma once
// What the party tests share besides the window fixture (schema/fixture/janela_teste.h):
// a connection that a test sees through.
#include "platform/db/conexao.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace pessoas::teste {

// goConexao seen through a test: forwards everything to the real connection, so a
// test overrides only the calls it watches or refuses.
class ConexaoRepassada : public db::Conexao {
public:
    explicit ConexaoRepassada(std::unique_ptr<db::Conexao> real) : real_(std::move(real)) {}
    std::unique_ptr<db::Conexao> devolver() { return std::move(real_); }

    db::Dialeto dialeto() const override { return real_->dialeto(); }
    QString tipoAcesso() const override { return real_->tipoAcesso(); }
    int executar(const QString& sql, const QVariantList& p) override { return real_->executar(sql, p); }
    db::Recordset consultar(const QString& sql, const QVariantList& p, db::Cursor cursor) override
    {
        return real_->consultar(sql, p, cursor);
    }
    void iniciarTransacao() override { real_->iniciarTransacao(); }
    void confirmar() override { real_->confirmar(); }
    void desfazer() override { real_->desfazer(); }
    bool emTransacao() const override { return real_->emTransacao(); }
    void fechar() override { real_->fechar(); }
    bool aberta() const override { return real_->aberta(); }

protected:
    std::unique_ptr<db::Conexao> real_;
};

} // namespace pessoas::teste
