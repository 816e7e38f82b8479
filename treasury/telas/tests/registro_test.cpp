// The treasury registers reach the menus once registered.
#include "treasury/telas/tests/apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/janelas.h"
#include "receivables/orcamento.h"
#include "shell/menus.h"
#include "treasury/telas/cadastros_plano.h"
#include "treasury/telas/frmBanco.h"
#include "treasury/telas/frmOrcamentaria.h"
#include "treasury/telas/frmtmoed.h"
#include "treasury/orcamento.h"
#include "treasury/telas/registro_janelas_tesouraria.h"

namespace {

using RegistroTesouraria = tesouraria::teste::TesteTelaTesouraria;

TEST_F(RegistroTesouraria, EntradasDoMenuAbremAsTelas)
{
    gfRegistrarJanelasTesouraria();
    const std::pair<const char*, const char*> entradas[] = {
        {"mnuGrPlanoConta", "frmPCGFi"}, {"mnuAdministradoraCC", "frmAdmCC"}, {"mnuBancos", "frmBanco"}, {"mnuCentroCusto", "frmCCust"}, {"mnuCaixas", "frmCaixa"}, {"mnuContaMovimento", "frmConta"}, {"mnuMoeda", "frmtmoed"}, {"mnuPrevisaoOrcamentaria", "frmOrcamentaria"}, {"mnuExtratosBancarios", "frmPExtr"}, {"mnuLancamentoPadrap", "frmAplicPadrao"}, {"mnuControleCheque", "frmPCheque"}, {"mnuFechamentoMes", "frmFecLt"}, {"mnuReversaoFechamento", "frmRFech"}};
    for (const auto& [entrada, nome] : entradas) {
        EXPECT_TRUE(gfEntradaDisponivel(QLatin1String(entrada))) << entrada;
        ui::Formulario* f = ui::criarJanela(QLatin1String(nome));
        ASSERT_NE(f, nullptr) << nome;
        EXPECT_EQ(f->objectName(), QLatin1String(nome));
    }
    // Opened by other screens' buttons, not by a menu entry.
    for (const char* nome :
         {"frmGrCon", "frmSGrCo", "frmPlCon", "frmPPlan", "frmAplic", "frmChequ"})
        EXPECT_TRUE(ui::janelaRegistrada(QLatin1String(nome))) << nome;
    for (const QString& nome : ui::janelasRegistradas())
        ui::removerRegistroJanela(nome);
}

// Once the treasury is registered, a payable over its cost centre's budget is refused.
TEST_F(RegistroTesouraria, TituloAPagarPassaPeloOrcamentoDoCentroDeCusto)
{
    const QDate vencimento(2024, 3, 20);
    executar(QStringLiteral("INSERT INTO PrevisaoOrcamentaria (PrevisaoOrcamentariaID, UnidadeOperacionalID, "
                            "CentroCustoID, AnoPrevisto, Marco) VALUES (1, 7, 1, 2024, 100)"));
    executar(QStringLiteral("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, "
                            "SensoLancamentoID, SituacaoID, ValorOriginal, DataVencimento) VALUES (1, 7, 1, 2, 5, 150, ?)"),
             {vencimento});
    gfDefinirVerificacaoOrcamento(nullptr);
    EXPECT_FALSE(gfRecusaOrcamentoDespesa(1, vencimento, 150)); // nothing installed
    gfRegistrarJanelasTesouraria();
    // Asked inside the save's transaction, it shows nothing: it answers the refusal.
    EXPECT_EQ(gfRecusaOrcamentoDespesa(1, vencimento, 150), tesouraria::ksOrcamentoUltrapassado);
    executar(QStringLiteral("UPDATE PrevisaoOrcamentaria SET Marco = 150"));
    EXPECT_FALSE(gfRecusaOrcamentoDespesa(1, vencimento, 150));
    gfDefinirVerificacaoOrcamento(nullptr);
    for (const QString& nome : ui::janelasRegistradas())
        ui::removerRegistroJanela(nome);
}

// Each window takes its write permission from the rights of its own screen.
TEST_F(RegistroTesouraria, CadaJanelaGravaComODireitoDaSuaTela)
{
    executar(QStringLiteral("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Tesouraria')"));
    // Banks (30) and currencies (11) may be written, accounts (29) and the forecast (129) only read.
    for (const auto& [tela, gravar] : {std::pair{30, true}, {11, true}, {29, false}, {129, false}})
        executar(QStringLiteral("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, "
                                "PermitePesquisa) VALUES (?, 5, ?, 1)"),
                 {tela, gravar});
    glGrupoUsuarioID = 5;
    const std::pair<ui::Formulario*, const char*> janelas[] = {{&ui::formulario<frmBanco>(), "1"},
                                                               {&ui::formulario<frmtmoed>(), "1"},
                                                               {&ui::formulario<frmPlCon>(), "0"},
                                                               {&ui::formulario<frmOrcamentaria>(), "0"}};
    for (const auto& [janela, permissao] : janelas) {
        ui::teste::mostrar(janela);
        EXPECT_EQ(janela->tag(), QLatin1String(permissao)) << janela->objectName().toStdString();
    }
}

} // namespace
