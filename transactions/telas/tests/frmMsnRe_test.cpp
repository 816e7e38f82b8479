/*
 * Drives the window that holds the texts for withheld taxes against a test database. Stored texts
 * appear on opening, a changed text goes to the table when Enter is pressed, and a blank one is
 * refused with the row left as it was. The last test goes through the shell's menu functions
 * instead of opening the form directly.
 */
#include "transactions/telas/frmMsnRe.h"
#include "transactions/telas/tests/apoio_telas.h"

#include "shell/menus.h"

#include <QLineEdit>
#include <QPushButton>

using ui::teste::clicar;

namespace {

using JanelaMensagens = transacoes::teste::TesteJanelas;

TEST_F(JanelaMensagens, TextosGravadosFicamNaJanela)
{
    auto& f = abrir<frmMsnRe>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Mensagens de Retenções dos Impostos"));
    EXPECT_EQ(f.txtIss->text(), QStringLiteral("Retenção de ISS (Lei 10.233/2003)"));
    EXPECT_EQ(f.txtInss->text(), QStringLiteral("Retenção de INSS (OS N.209/210)"));
    EXPECT_EQ(f.txtPis->text(), QStringLiteral("Retenção de Pis, Cofins e CSSL (Lei 10.833/2003)"));
    EXPECT_EQ(f.txtIrrf->text(), QStringLiteral("Retenção de IRRF (Lei 9.891/1996)"));

    // The apostrophe would end an SQL literal early if the text were pasted into the statement, so
    // reading it back whole covers quoting as well as accents.
    f.txtIss->setText(QStringLiteral("ISS retido d'acordo com São Paulo"));
    confirmarGravacao();
    ui::teste::teclar(f.txtIrrf, Qt::Key_Return); // Enter saves
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Gravação efetuada com êxito."));
    EXPECT_EQ(valor(QStringLiteral("SELECT RetencaoIss FROM MensagemRetencao")).toString(),
              QStringLiteral("ISS retido d'acordo com São Paulo"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtIss->text(), QStringLiteral("ISS retido d'acordo com São Paulo"));
    EXPECT_TRUE(f.txtIss->hasFocus());
}

TEST_F(JanelaMensagens, TextoVazioNaoGrava)
{
    auto& f = abrir<frmMsnRe>();
    // Three spaces count as empty: the footer names the field and the stored text survives.
    f.txtPis->setText(QStringLiteral("   "));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Pis, Cofins e CSSL\" precisa ser informado."));
    EXPECT_EQ(valor(QStringLiteral("SELECT RetencaoPis FROM MensagemRetencao")).toString(),
              QStringLiteral("Retenção de Pis, Cofins e CSSL (Lei 10.833/2003)"));
}

TEST_F(JanelaMensagens, MenusDasTresJanelasHabilitados)
{
    for (const char* entrada : {"mnuNatureza", "mnuCondicaoPagamento", "mnuMsgRetencao"})
        EXPECT_TRUE(gfEntradaDisponivel(QLatin1String(entrada))) << entrada;
    gfExecutarMenu(QStringLiteral("mnuCondicaoPagamento"));
    // Running one menu entry must not load the messages window as a side effect.
    ASSERT_TRUE(ui::formularioCarregado<frmMsnRe>() == nullptr);
    EXPECT_TRUE(ui::formularioPorNome(QStringLiteral("frmCondP")));
}

} // namespace
