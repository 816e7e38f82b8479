#pragma once
// Fixture of the treasury tests: a test database, a main-window double whose
// operating unit and status bar the tests set and read, and a connection that
// can refuse one chosen statement (a failure in the middle of a save).
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "schema/fixture/basedados_teste.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace tesouraria::teste {

class JanelaPrincipalTeste : public ui::ServicosJanelaPrincipal {
public:
    void definirTextoRodape(const QString& texto) override { rodape = texto; }
    QString textoRodape() const override { return rodape; }
    long unidadeAtual() const override { return unidade; }
    QString nomeUnidadeAtual() const override { return nomeUnidade; }
    void definirCursorOcupado(bool) override {}
    void habilitarMenu(const QString&, bool) override {}
    bool menuHabilitado(const QString&) const override { return true; }
    void habilitarBotao(int, bool) override {}
    bool botaoHabilitado(int) const override { return true; }

    QString rodape;
    long unidade = 7;
    QString nomeUnidade = QStringLiteral("00.000.000/0001-91 - Empresa");
};

// Forwards to the real connection; the first statement that contains `falharEm`
// fails as the database would refuse it.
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

class TesteTesouraria : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override;
    void TearDown() override;

    // One statement on the test database.
    void sql(const QString& comando, const QVariantList& p = {});
    // First column of the first row; 0 or empty without rows.
    double numero(const QString& consulta, const QVariantList& p = {});
    QString texto(const QString& consulta, const QVariantList& p = {});
    // goConexao refuses the first statement containing the text, until the test ends.
    ConexaoComFalha& falharNaInstrucao(const QString& trecho);
    // The database's error box that the shared write routine shows.
    void esperarErroBanco();

    JanelaPrincipalTeste janela;

private:
    ConexaoComFalha* falha_ = nullptr;
};

} // namespace tesouraria::teste
