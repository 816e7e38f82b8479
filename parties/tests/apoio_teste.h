#pragma once
// Fixture of the party screens: a test database, the offscreen application and a
// main window double whose operating unit and status bar the tests read and set.
#include "platform/ui/servicos.h"
#include "schema/fixture/basedados_teste.h"

#include <QString>
#include <QVariantList>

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
