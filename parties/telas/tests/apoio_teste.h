#pragma once
// Fixture of the party screens: a test database, the offscreen application and a
// main window double whose operating unit and status bar the tests read and set.
#include "platform/ui/servicos.h"
#include "platform/db/conexao.h"
#include "schema/fixture/basedados_teste.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace pessoas::teste {

class JanelaPrincipalTeste : public ui::ServicosJanelaPrincipal {
public:
    void definirTextoRodape(const QString& texto) override { rodape = texto; }
    QString textoRodape() const override { return rodape; }
    long unidadeAtual() const override { return unidade; }
    QString nomeUnidadeAtual() const override { return {}; }
    void definirCursorOcupado(bool) override {}
    void habilitarMenu(const QString&, bool) override {}
    bool menuHabilitado(const QString&) const override { return true; }
    void habilitarBotao(int, bool) override {}
    bool botaoHabilitado(int) const override { return true; }
    void remontarListaUnidades() override { ++remontagensUnidades; }

    QString rodape;
    long unidade = 7;
    int remontagensUnidades = 0;
};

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

class TesteCadastro : public schema::teste::TesteComBaseDados {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // First column of the first row; 0 without rows.
    long numero(const QString& sql, const QVariantList& p = {});
    QString texto(const QString& sql, const QVariantList& p = {});
    // Expects "Confirma a gravação ?" / "Confirma a exclusão ?" answered yes.
    void confirmarGravacao();
    void confirmarExclusao();

    JanelaPrincipalTeste janela;
};

} // namespace pessoas::teste
