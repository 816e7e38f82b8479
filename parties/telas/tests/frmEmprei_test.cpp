// The civil-construction window of a transaction: what it loads, what "&Limpar"
// proposes, the checks of its four amounts and the save.
#include "parties/telas/frmEmprei.h"
#include "schema/fixture/janela_teste.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace ui::teste;

class ConstrucaoCivil : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        executar(QStringLiteral("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, "
                                "ValorTotalServicos, ValorTotalISSDevido, ValorTotalISSRetido, TpUsuarioFinal, "
                                "TpEntrada, MaterialAplicado, DeducoesLegais, BaseCalculoISS, TotalISSRecolher) "
                                "VALUES (501, 7, 1, 1500, 60, 15, -1, 0, 320.5, 0, 1179.5, 58.98)"));
    }
    frmEmprei& abrir(long transacao)
    {
        glParametro1 = transacao;
        auto& f = ui::formulario<frmEmprei>();
        mostrar(&f);
        return f;
    }
};

TEST_F(ConstrucaoCivil, CarregaELimparPropoeOQueATransacaoDiz)
{
    frmEmprei& f = abrir(501);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contrução Cívil"));
    EXPECT_EQ(f.panTotalServico->text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(f.panISSDevido->text(), QStringLiteral("75,00"));
    EXPECT_TRUE(f.chkUsuarioFinal->isChecked()); // stored as -1
    EXPECT_FALSE(f.chkEntrada->isChecked());
    EXPECT_EQ(f.txtValorMaterialAplicado->text(), QStringLiteral("320,50"));
    EXPECT_EQ(f.txtBaseCalculoISS->text(), QStringLiteral("1.179,50"));
    EXPECT_EQ(f.txtValorISS->text(), QStringLiteral("58,98"));

    clicar(f.btnLimpar);
    EXPECT_FALSE(f.chkUsuarioFinal->isChecked());
    EXPECT_TRUE(f.txtValorMaterialAplicado->text().trimmed().isEmpty());
    EXPECT_TRUE(f.txtDeducoesLegais->text().trimmed().isEmpty());
    EXPECT_EQ(f.txtBaseCalculoISS->text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(f.txtValorISS->text(), QStringLiteral("75,00"));

    // A transaction that is not there leaves the window cleared.
    f.descarregar();
    frmEmprei& vazia = abrir(999);
    EXPECT_EQ(vazia.panTotalServico->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(vazia.chkUsuarioFinal->isChecked());
}

TEST_F(ConstrucaoCivil, CadaValorPrecisaSerDigitadoENumerico)
{
    frmEmprei& f = abrir(501);
    const struct {
        ui::CaixaMascara* caixa;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {f.txtValorMaterialAplicado, "", "O campo \"Material Aplicado\" precisa ser informado."},
        {f.txtBaseCalculoISS, "", "O campo \"Base de Calculo ISS\" precisa ser informado."},
        {f.txtDeducoesLegais, "", "O campo \"Deduções Legais\" precisa ser informado."},
        {f.txtValorISS, "dez", "O campo \"Valor do ISS a Recolher\" precisa ser numérico."},
    };
    for (const auto& c : casos) {
        for (ui::CaixaMascara* t : {f.txtValorMaterialAplicado, f.txtBaseCalculoISS, f.txtDeducoesLegais, f.txtValorISS})
            t->setText(QStringLiteral("0,00"));
        c.caixa->setText(QString::fromUtf8(c.texto));
        clicar(f.btnGravar);
        EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(numero(QStringLiteral("SELECT TotalISSRecolher * 100 FROM Transacao WHERE TransacaoID = 501")), 5898);
}

TEST_F(ConstrucaoCivil, GravaAsMarcasEOsValores)
{
    frmEmprei& f = abrir(501);
    clicar(f.chkRemessa);
    f.txtDeducoesLegais->setText(QStringLiteral("12,345"));
    f.txtValorISS->setText(QStringLiteral("57,00"));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = 501 AND TpUsuarioFinal = 1 "
                                    "AND TpRemessa = 1 AND TpEntrada = 0 AND MaterialAplicado = 320.5 "
                                    "AND DeducoesLegais = 12.35 AND TotalISSRecolher = 57")),
              1);
    EXPECT_EQ(f.txtValorISS->text(), QStringLiteral("57,00")); // the window keeps its contents
}

// An amount below zero would print on the invoice as declared: refused, naming the field,
// after the question, and the row keeps what it had.
TEST_F(ConstrucaoCivil, ValorNegativoRecusado)
{
    frmEmprei& f = abrir(501);
    const struct {
        ui::CaixaMascara* caixa;
        const char* rotulo;
    } casos[] = {
        {f.txtValorMaterialAplicado, "Material Aplicado"},
        {f.txtBaseCalculoISS, "Base de Calculo ISS"},
        {f.txtDeducoesLegais, "Deduções Legais"},
        {f.txtValorISS, "Valor do ISS a Recolher"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        const auto caixas = {f.txtValorMaterialAplicado, f.txtBaseCalculoISS, f.txtDeducoesLegais, f.txtValorISS};
        for (ui::CaixaMascara* t : caixas) t->setText(QStringLiteral("10,00"));
        c.caixa->setText(QStringLiteral("-1,00"));
        confirmarGravacao();
        roteiro()
            .esperarMensagem(QStringLiteral("O campo \"%1\" não pode ser negativo.").arg(QString::fromUtf8(c.rotulo)))
            .comIcone(ui::Icone::Exclamacao);
        clicar(f.btnGravar);
        EXPECT_EQ(roteiro().pendentes(), 0);
    }
    EXPECT_EQ(numero(
                  QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = 501 AND MaterialAplicado = 320.5 "
                                 "AND TotalISSRecolher * 100 = 5898")),
              1);
}

} // namespace
