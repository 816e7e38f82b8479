#pragma once
// The fixture of the core tests of the natures, payment conditions and withholding
// texts: the test database, the main-window double, and a connection that records
// what a save sends.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "transactions/tests/dados_teste.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace transacoes::teste {

// goConexao seen through a test: every statement and transaction step is recorded
// ("BEGIN", "COMMIT", "ROLLBACK" and the statements' text).
class ConexaoGravada : public db::Conexao {
public:
    explicit ConexaoGravada(std::unique_ptr<db::Conexao> real) : real_(std::move(real)) {}
    std::unique_ptr<db::Conexao> devolver() { return std::move(real_); }

    db::Dialeto dialeto() const override { return real_->dialeto(); }
    QString tipoAcesso() const override { return real_->tipoAcesso(); }
    int executar(const QString& sql, const QVariantList& p) override
    {
        passos << sql;
        return real_->executar(sql, p);
    }
    db::Recordset consultar(const QString& sql, const QVariantList& p, db::Cursor cursor) override
    {
        return real_->consultar(sql, p, cursor);
    }
    void iniciarTransacao() override
    {
        passos << QStringLiteral("BEGIN");
        real_->iniciarTransacao();
    }
    void confirmar() override
    {
        passos << QStringLiteral("COMMIT");
        real_->confirmar();
    }
    void desfazer() override
    {
        passos << QStringLiteral("ROLLBACK");
        real_->desfazer();
    }
    bool emTransacao() const override { return real_->emTransacao(); }
    void fechar() override { real_->fechar(); }
    bool aberta() const override { return real_->aberta(); }

    QStringList passos;

private:
    std::unique_ptr<db::Conexao> real_;
};

class TesteTransacoes : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
    }
    void TearDown() override
    {
        if (gravada) goConexao = gravada->devolver();
        gravada = nullptr;
        ui::definirServicos(nullptr);
        TesteComBaseDados::TearDown();
    }

    void sql(const QString& comando, const QVariantList& p = {}) { conexao().executar(comando, p); }
    QVariant valor(const QString& consulta, const QVariantList& p = {}) { return teste::valor(conexao(), consulta, p); }
    long numero(const QString& consulta, const QVariantList& p = {}) { return schema::teste::numero(conexao(), consulta, p); }

    // Records what reaches the database from here on; undone by TearDown.
    ConexaoGravada& gravarPassos()
    {
        gravada = new ConexaoGravada(std::move(goConexao));
        goConexao.reset(gravada);
        return *gravada;
    }

    ui::teste::JanelaPrincipalTeste janela;
    ConexaoGravada* gravada = nullptr;
};

} // namespace transacoes::teste
