// The treasury registers reach the menus once registered.
#include "treasury/telas/tests/apoio_telas.h"

#include "platform/ui/janelas.h"
#include "shell/menus.h"
#include "treasury/telas/registro_janelas_tesouraria.h"

namespace {

using RegistroTesouraria = tesouraria::teste::TesteTelaTesouraria;

TEST_F(RegistroTesouraria, EntradasDoMenuAbremAsTelas)
{
    gfRegistrarJanelasTesouraria();
    const std::pair<const char*, const char*> entradas[] = {
        {"mnuGrPlanoConta", "frmPCGFi"}, {"mnuAdministradoraCC", "frmAdmCC"}, {"mnuBancos", "frmBanco"}, {"mnuCentroCusto", "frmCCust"}, {"mnuCaixas", "frmCaixa"}, {"mnuContaMovimento", "frmConta"}, {"mnuMoeda", "frmtmoed"}, {"mnuPrevisaoOrcamentaria", "frmOrcamentaria"}};
    for (const auto& [entrada, nome] : entradas) {
        EXPECT_TRUE(gfEntradaDisponivel(QLatin1String(entrada))) << entrada;
        ui::Formulario* f = ui::criarJanela(QLatin1String(nome));
        ASSERT_NE(f, nullptr) << nome;
        EXPECT_EQ(f->objectName(), QLatin1String(nome));
    }
    // Opened by other screens' buttons, not by a menu entry.
    for (const char* nome : {"frmGrCon", "frmSGrCo", "frmPlCon", "frmPPlan"})
        EXPECT_TRUE(ui::janelaRegistrada(QLatin1String(nome))) << nome;
    for (const QString& nome : ui::janelasRegistradas())
        ui::removerRegistroJanela(nome);
}

} // namespace
