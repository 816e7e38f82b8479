// The company-parameters window in its two modes.
#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teste/larguras.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"
#include "shell/telas/frmConfi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

using namespace ui::teste;

class TelaParametros : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfDefinirReinicio([this] { ++reinicios_; });
    }
    void TearDown() override
    {
        gfDefinirReinicio(nullptr);
        gfDefinirAtualizacaoIBPT(nullptr);
        TesteJanela::TearDown();
    }
    int reinicios_ = 0;
};

TEST_F(TelaParametros, PartidaInicialGravaDigitosEAtividades)
{
    gbRetorno = true;
    int ibpt = 0;
    gfDefinirAtualizacaoIBPT([&] { ++ibpt; });
    auto& f = ui::formulario<frmConfi>();
    mostrar(&f);
    EXPECT_TRUE(f.btnContinuar->isVisible());
    EXPECT_FALSE(f.btnGravar->isVisible());
    for (QCheckBox* c : {f.chkIndustria, f.chkComercio, f.chkBalcao})
        if (c->isChecked()) clicar(c);
    if (!f.chkServico->isChecked()) clicar(f.chkServico);
    // Services alone: no combined invoice, no long description, transport required.
    EXPECT_FALSE(f.chkNotaUnificada->isEnabled());
    EXPECT_FALSE(f.chkNotaUnificada->isChecked());
    EXPECT_FALSE(f.chkDescricaoLonga->isEnabled());
    EXPECT_TRUE(f.chkObrigaTransporte->isChecked());
    EXPECT_FALSE(f.chkImpressoraFiscal->isEnabled());
    substituirTexto(f.txtNome, QStringLiteral("Oficina"));
    f.txtCNPJ->setText(QStringLiteral("00.000.000/0000-00"));
    roteiro().esperarMensagem(QStringLiteral("O CNPJ da Empresa deve ser válido."));
    clicar(f.btnContinuar);
    f.txtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
    f.cmbLeiTransparencia->definirIndice(2); // 3 - IBPT
    f.cmbSimples->definirIndice(2);
    clicar(f.optDeducaoST->opcao(3));
    f.txtRedutoFixoST->clear();
    roteiro().esperarMensagem(QStringLiteral("O campo \"Aliquota (%)\" precisa ser informado."));
    clicar(f.btnContinuar);
    substituirTexto(f.txtRedutoFixoST, QStringLiteral("1,5"));
    clicar(f.btnContinuar);
    processarEventos();
    EXPECT_EQ(reinicios_, 0);
    EXPECT_EQ(ibpt, 1);
    EXPECT_EQ(giTipoEmpresaID, 3);
    EXPECT_EQ(gsNomeEmpresa, QStringLiteral("Oficina"));
    db::Recordset rs = goConexao->consultar(QStringLiteral(
        "SELECT P.CpfCnpj, C.TipoEmpresaID, C.RedutorFixoST, C.LeiTransparenciaFiscal FROM Configuracao C "
        "INNER JOIN Pessoa P ON P.PessoaID = C.ClienteID"));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(rs.campo(1).toInt(), 3);
    EXPECT_DOUBLE_EQ(rs.campo(2).toDouble(), 1.5);
    EXPECT_EQ(rs.campo(3).toInt(), 3);
}

TEST_F(TelaParametros, PeloMenuFecharReiniciaOPrograma)
{
    gbRetorno = false;
    auto& f = ui::formulario<frmConfi>();
    mostrar(&f);
    EXPECT_TRUE(f.btnGravar->isVisible());
    roteiro().esperarMensagem(QStringLiteral("O Vantorel ") + gsTituloSistema + QStringLiteral(" será reiniciado."));
    clicar(f.btnSair);
    processarEventos();
    EXPECT_EQ(reinicios_, 1);
}

// Enter in the name, the state list and the activity and option boxes presses the button of
// the mode: "&Gravar" (with its question) from the menu, "&Continuar" at the first start. A
// negative freight rate is refused by the save and the start-up window stays open.
TEST_F(TelaParametros, EnterAcionaOBotaoDoModoEAliquotaNegativaNaoFechaAJanela)
{
    gbRetorno = false;
    auto& f = ui::formulario<frmConfi>();
    mostrar(&f);
    f.txtNome->setText(QStringLiteral("Padaria São João"));
    f.txtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
    f.cmbLeiTransparencia->definirIndice(0);
    f.cmbSimples->definirIndice(0);
    substituirTexto(f.txtAliquotaFrete, QStringLiteral("12,00"));
    for (QWidget* w : std::initializer_list<QWidget*>{f.txtNome, f.cmbEstado, f.chkComercio, f.chkExibir}) {
        SCOPED_TRACE(w->objectName().toStdString());
        roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Nao);
        teclar(w, Qt::Key_Return);
    }

    roteiro().esperarMensagem(QStringLiteral("O Vantorel ") + gsTituloSistema + QStringLiteral(" será reiniciado."));
    clicar(f.btnSair);
    processarEventos();

    gbRetorno = true;
    auto& g = ui::formulario<frmConfi>();
    mostrar(&g);
    g.txtNome->setText(QStringLiteral("Padaria São João"));
    g.txtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
    if (!g.chkComercio->isChecked()) clicar(g.chkComercio);
    g.cmbLeiTransparencia->definirIndice(0);
    g.cmbSimples->definirIndice(0);
    substituirTexto(g.txtAliquotaFrete, QStringLiteral("-12,00"));
    roteiro().esperarMensagem(QStringLiteral("A alíquota do ICMS sobre o frete não pode ser negativa."));
    teclar(g.chkComercio, Qt::Key_Return);
    EXPECT_TRUE(g.isVisible());
    EXPECT_NE(gsNomeEmpresa, QStringLiteral("Padaria São João"));

    substituirTexto(g.txtAliquotaFrete, QStringLiteral("12,00"));
    teclar(g.txtAliquotaFrete, Qt::Key_Return);
    EXPECT_FALSE(ui::formularioCarregado<frmConfi>());
    EXPECT_EQ(gsNomeEmpresa, QStringLiteral("Padaria São João"));
    EXPECT_EQ(reinicios_, 1);
}

// The stored attendance kind is shown chosen, "0 - Não se aplica" (what the upgrade writes)
// as well as any other.
TEST_F(TelaParametros, TipoDeAtendimentoGuardadoApareceEscolhido)
{
    const std::pair<int, const char*> casos[] = {{0, "0 - Não se aplica"}, {1, "1 - Operação presencial"}};
    for (const auto& [tipo, texto] : casos) {
        SCOPED_TRACE(texto);
        goConexao->executar(QStringLiteral("UPDATE Configuracao SET TipoAtendimentoID = ?"), {tipo});
        gbRetorno = false;
        auto& f = ui::formulario<frmConfi>();
        mostrar(&f);
        EXPECT_EQ(f.cboTipoAtendimento->indice(), 0);
        EXPECT_EQ(f.cboTipoAtendimento->texto(), QString::fromUtf8(texto));
        EXPECT_EQ(f.cboTipoAtendimento->dadoSelecionado(), tipo);
        const QString reinicio = QStringLiteral("O Vantorel ") + gsTituloSistema + QStringLiteral(" será reiniciado.");
        roteiro().esperarMensagem(reinicio);
        clicar(f.btnSair);
        processarEventos();
    }
}

// On the smallest desktop, the main window maximised, the opening choice and the buttons
// are in view as the window opens; the parameters above them scroll.
TEST_F(TelaParametros, BotoesEEscolhaDaAberturaAVistaSemRolar)
{
    gbRetorno = false;
    AreaMdiMaximizada principal;
    auto& f = ui::formulario<frmConfi>();
    mostrar(&f);
    for (QWidget* w : std::initializer_list<QWidget*>{f.chkExibir, f.btnGravar, f.btnSair}) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_EQ(w->visibleRegion(), QRegion(w->rect())) << w->objectName().toStdString();
    }
    EXPECT_TRUE(f.chkExibir->text().startsWith(QStringLiteral("Não exibir esta tela ao iniciar")));
    f.hide();
}

} // namespace
