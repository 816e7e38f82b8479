// The treasury registers reach the menus once registered.
#include "treasury/telas/tests/apoio_telas.h"

#include "shell/janelas.h"
#include "shell/menus.h"
#include "treasury/telas/registro_janelas_tesouraria.h"

namespace {

using RegistroTesouraria = tesouraria::teste::TesteTelaTesouraria;

TEST_F(RegistroTesouraria, EntradasDoMenuAbremAsTelas)
{
    gfRegistrarJanelasTesouraria();
    const std::pair<const char*, const char*> entradas[] = {
        {"mnuGrPlanoConta", "frmPCGFi"}, {"mnuAdministradoraCC", "frmAdmCC"}, {"mnuBancos", "frmBanco"}, {"mnuCentroCusto", "frmCCust"}, {"mnuCaixas", "frmCaixa"}, {"mnuContaMovimento", "frmConta"}, {"mnuMoeda", "frmtmoed"}, {"mnuPrevisaoOrcamentaria", "frmOrcamentaria"}};
    for (const auto& [entrada, janela] : entradas) {
        EXPECT_TRUE(gfEntradaDisponivel(QLatin1String(entrada))) << entrada;
        ui::Formulario* f = gfCriarJanela(QLatin1String(janela));
        ASSERT_NE(f, nullptr) << janela;
        EXPECT_EQ(f->objectName(), QLatin1String(janela));
    }
    for (const char* janela : {"frmGrCon", "frmSGrCo", "frmPlCon", "frmPPlan"})
        EXPECT_TRUE(gfJanelaRegistrada(QLatin1String(janela))) << janela;
    for (const char* janela : {"frmBanco", "frmAdmCC", "frmConta", "frmCaixa", "frmCCust", "frmPCGFi", "frmGrCon",
                               "frmSGrCo", "frmPlCon", "frmtmoed", "frmOrcamentaria", "frmPPlan"})
        gfRemoverRegistroJanela(QLatin1String(janela));
}

} // namespace
