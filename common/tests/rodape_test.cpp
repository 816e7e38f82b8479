#include "common/globais.h"
#include "common/mensagemerro.h"
#include "common/rodape.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/roteiro.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A main window whose status bar is gone.
class ServicosQuebrados : public ui::ServicosJanelaPrincipal {
public:
    void definirTextoRodape(const QString&) override { throw std::runtime_error("Objeto não definido"); }
    QString textoRodape() const override { return {}; }
    long unidadeAtual() const override { return 0; }
    QString nomeUnidadeAtual() const override { return {}; }
    void definirCursorOcupado(bool) override {}
    void habilitarMenu(const QString&, bool) override {}
    bool menuHabilitado(const QString&) const override { return true; }
    void habilitarBotao(int, bool) override {}
    bool botaoHabilitado(int) const override { return true; }
};

class Rodape : public ::testing::Test {
protected:
    void SetUp() override
    {
        gfRestaurarGlobais();
        gsUsuario = QStringLiteral("ana");
    }
    void TearDown() override
    {
        ui::definirServicos(nullptr);
        gfRestaurarGlobais();
    }
};

TEST_F(Rodape, TextoSempreDepoisDeUmBranco)
{
    gfMostrarMensagemRodape(QString::fromUtf8("Gravação efetuada com êxito."));
    EXPECT_EQ(ui::servicos().textoRodape(), QString::fromUtf8(" Gravação efetuada com êxito."));
    gfMostrarMensagemRodape(QString());
    EXPECT_EQ(ui::servicos().textoRodape(), " ");
    EXPECT_TRUE(gfExibirMensagemRodape(QStringLiteral("Pronto")));
    EXPECT_EQ(ui::servicos().textoRodape(), " Pronto");
}

TEST_F(Rodape, FalhaDaBarra)
{
    ServicosQuebrados quebrados;
    ui::definirServicos(&quebrados);
    EXPECT_THROW(gfMostrarMensagemRodape(QStringLiteral("x")), std::runtime_error);

    ui::teste::Roteiro roteiro;
    const QChar cr(13);
    roteiro
        .esperarMensagem(QString::fromUtf8("Informe esta mensagem de erro para a Vantorel: ") + cr + cr + QString::fromUtf8("Função: gfExibirMensagemRodape") + cr + QString::fromUtf8("Módulo: Padrao") + cr + cr + QString::fromUtf8("Objeto não definido"))
        .comTitulo(QStringLiteral("ana"))
        .comIcone(ui::Icone::Critico)
        .comBotoes(ui::Botoes::Ok);
    EXPECT_FALSE(gfExibirMensagemRodape(QStringLiteral("x")));
}

TEST_F(Rodape, CaixaDeErroComum)
{
    const QChar cr(13);
    EXPECT_EQ(gfTextoMensagemErro(QStringLiteral("Falhou"), QStringLiteral("gfConsistirCampoVazio"),
                                  QStringLiteral("Padrao")),
              QString::fromUtf8("Informe esta mensagem de erro para a Vantorel: ") + cr + cr + QString::fromUtf8("Função: gfConsistirCampoVazio") + cr + QString::fromUtf8("Módulo: Padrao") + cr + cr + QStringLiteral("Falhou"));
}

} // namespace
