// The currency register with its values in reais.
#include "treasury/telas/tests/apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "treasury/telas/frmtmoed.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace tesouraria::teste;

// Stands in for the products' repricing dialog, which the product screens bring.
class frmAtValTeste : public ui::Formulario {
public:
    // The object name must equal the name used for registration and in esperarRepreco, since the
    // scripted dialog is expected under "frmAtVal". Turning off the MDI child setting keeps the
    // window from being opened as a child of the main window.
    frmAtValTeste()
    {
        setObjectName(QStringLiteral("frmAtVal"));
        definirFilhoMdi(false);
    }
};

class TelaMoedas : public TesteTelaTesouraria {
protected:
    void SetUp() override
    {
        TesteTelaTesouraria::SetUp();
        ui::registrarJanelaComo<frmAtValTeste>(QStringLiteral("frmAtVal"));
    }
    void TearDown() override
    {
        // The registration is undone before the base fixture is torn down, so that it does not
        // carry over to later tests.
        ui::removerRegistroJanela(QStringLiteral("frmAtVal"));
        TesteTelaTesouraria::TearDown();
    }
    // Leaves the form with the new currency loaded and the values tab in front. The confirmation
    // for saving the currency is used up here; callers script their own for the values.
    frmtmoed& abrirEuro()
    {
        auto& f = ui::formulario<frmtmoed>();
        ui::teste::mostrar(&f);
        f.cmbDescricao->setEditText(QStringLiteral("Euro"));
        f.txtSimbolo->setText(QStringLiteral("€"));
        confirmarGravacao();
        ui::teste::clicar(f.btnGravar);
        f.tabMoeda->definirAbaAtual(1);
        return f;
    }
    // Scripts no dialogs itself: a value that will be accepted needs confirmarGravacao and
    // esperarRepreco beforehand, and a refused duplicate needs neither.
    void valor(frmtmoed& f, const char* data, const char* reais)
    {
        f.tabMoeda->definirAbaAtual(1);
        f.txtData->definirTexto(QLatin1String(data));
        f.txtValorReais->definirTexto(QLatin1String(reais));
        ui::teste::clicar(f.btnGravarIndice);
    }
    // The repricing opens for the currency, as the product screens read it.
    void esperarRepreco(long moeda)
    {
        roteiro().esperarModal(
            [moeda](QDialog&) {
                // The currency is handed over in a global, so it is checked while the dialog is
                // open.
                EXPECT_EQ(glParametro1, moeda);
                return 0;
            },
            QStringLiteral("frmAtVal"));
    }
};

TEST_F(TelaMoedas, ValoresPorDataOMaisRecentePrimeiro)
{
    frmtmoed& f = abrirEuro();
    const long euro = f.moedaCarregada();
    ASSERT_GT(euro, 0);
    EXPECT_TRUE(f.btnGravarIndice->isEnabled());

    // The dates are entered oldest first, so a grid that merely kept the order of entry would fail
    // the check below.
    for (const char* data : {"01/03/2024", "01/05/2024"}) {
        confirmarGravacao();
        esperarRepreco(euro);
        valor(f, data, "5,4321");
    }
    ASSERT_EQ(f.grdIndice->linhas(), 3);
    EXPECT_EQ(f.grdIndice->textoMatriz(1, 1), QStringLiteral("01/05/2024"));
    // The value was typed as 5,4321; the grid shows it with two decimals.
    EXPECT_EQ(f.grdIndice->textoMatriz(2, 2), QStringLiteral("5,43"));
    EXPECT_EQ(f.txtData->texto(), QStringLiteral("__/__/____")); // an insert clears the value fields

    // Another value on a date the currency has is refused; the loaded value's own date is not.
    valor(f, "01/03/2024", "6,00");
    EXPECT_EQ(rodape(), QStringLiteral("Registro já existe no banco de dados central."));
    // Row 2 is the older date, 01/03/2024. Loading it turns the next save into an update, which is
    // why the same date and value that were just refused are now accepted.
    ui::teste::clicarCelula(f.grdIndice, 2, 1);
    EXPECT_TRUE(f.btnExcluirIndice->isEnabled());
    confirmarGravacao();
    esperarRepreco(euro);
    valor(f, "01/03/2024", "6,00");
    EXPECT_EQ(f.grdIndice->textoMatriz(2, 2), QStringLiteral("6,00"));
    EXPECT_EQ(f.txtValorReais->texto(), QStringLiteral("6,00")); // an update leaves them filled

    confirmarExclusao();
    // Deleting a value also opens the repricing, just as an insert or an update does.
    esperarRepreco(euro);
    ui::teste::clicar(f.btnExcluirIndice);
    EXPECT_EQ(f.grdIndice->linhas(), 2);
}

TEST_F(TelaMoedas, SemPermissaoNadaEGravadoENaoHaRepreco)
{
    frmtmoed& f = abrirEuro();
    // The permission is withdrawn only after the currency has been saved, so the refusal concerns
    // the value alone. No repricing is scripted, as none may open.
    f.definirTag(QStringLiteral("0"));
    confirmarGravacao();
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    valor(f, "01/03/2024", "5,00");
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM IndiceMonetario")), 0);
}

TEST_F(TelaMoedas, NomeRepetidoEExclusaoComOsValores)
{
    frmtmoed& f = abrirEuro();
    confirmarGravacao();
    esperarRepreco(f.moedaCarregada());
    valor(f, "01/03/2024", "5,00");
    f.tabMoeda->definirAbaAtual(0);
    f.btnLimpar->click();
    // The trailing blank must not make the name a new one, and the different symbol shows that the
    // name alone causes the refusal.
    f.cmbDescricao->setEditText(QStringLiteral("Euro "));
    f.txtSimbolo->setText(QStringLiteral("E"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(rodape(), QStringLiteral("Registro já existe no banco de dados central."));

    f.cmbDescricao->setEditText(QString());
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Euro")));
    EXPECT_EQ(f.grdIndice->linhas(), 2);
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Moeda WHERE Descricao = 'Euro'")), 0);
    // Deleting the currency takes its values with it, and with no currency loaded the button for
    // saving values is disabled again.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM IndiceMonetario")), 0);
    EXPECT_FALSE(f.btnGravarIndice->isEnabled());
}

} // namespace
