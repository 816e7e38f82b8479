#pragma once
// A connection that refuses one chosen statement, as the database would: a failure
// in the middle of a save. The core and the screen tests of the treasury share it.
#include "platform/db/conexao.h"
#include "platform/ui/teste/roteiro.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tesouraria::teste {

// Forwards to the real connection; the first statement that contains `falharEm`
// fails with an integrity error.
class ConexaoComFalha : public db::Conexao {
public:
    explicit ConexaoComFalha(std::unique_ptr<db::Conexao> real) : real_(std::move(real)) {}
    std::unique_ptr<db::Conexao> devolver() { return std::move(real_); }

    QString falharEm;
    QStringList executadas; // every statement that reached the database

    db::Dialeto dialeto() const override { return real_->dialeto(); }
    QString tipoAcesso() const override { return real_->tipoAcesso(); }
    int executar(const QString& sql, const QVariantList& p) override;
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

private:
    std::unique_ptr<db::Conexao> real_;
};

// goConexao behind a ConexaoComFalha from the first falharEm until devolver.
class FalhasConexao {
public:
    ~FalhasConexao() { devolver(); }
    ConexaoComFalha& falharEm(const QString& trecho);
    void devolver();

private:
    ConexaoComFalha* conexao_ = nullptr;
};

// The database's error box that the shared write routine shows.
void esperarErroBanco(ui::teste::Roteiro& roteiro);

} // namespace tesouraria::teste
