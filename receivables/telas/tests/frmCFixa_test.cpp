// Scheduled receipts and payments: the register of the current unit.
#include "apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teste/tela.h"
#include "receivables/telas/frmCFixa.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace contas::teste;

// Drives the scheduled-entry window as a clerk would and judges it by the ContaFixa rows it
// leaves. Tests open the form with abrir, fill it with preencher, script the expected confirmation
// and only then click save or delete, since the question comes up during the click. Results are
// read back with SQL, or from janela.rodape when the form refuses.
class ContasFixas : public TesteTelasContas {
protected:
    frmCFixa& abrir()
    {
        auto& f = ui::formulario<frmCFixa>();
        ui::teste::mostrar(&f);
        return f;
    }
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, so a missing list
    // entry also shows up later as a refused save.
    void preencher(frmCFixa& f, const QString& historico)
    {
        f.txtDescricao->definirTexto(historico);
        f.pessoa.txtCliente->setText(QStringLiteral("44555666000199"));
        ui::teste::clicar(f.pessoa.btnRaioCliente);
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbPlano, QStringLiteral("Energia Elétrica")));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipo, QStringLiteral("Recibo")));
        f.txtValorOriginal->setText(QStringLiteral("1.500,00"));
        // The index counts from zero while the days start at 01: index 30 is day 31, the
        // DiaVencimento the first test reads back.
        f.cmbDataVencimento->definirIndice(30);
    }
};

TEST_F(ContasFixas, GravaAlteraEExcluiNaUnidade)
{
    frmCFixa& f = abrir();
    // Option 1 is the starting choice, and preencher leaves it alone; it is stored as
    // SensoLancamentoID 2.
    EXPECT_TRUE(f.optSenso->marcado(1));
    EXPECT_EQ(f.cmbDataVencimento->texto(), QStringLiteral("01"));
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    preencher(f, QStringLiteral("Aluguel em Goiânia"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    ASSERT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ContaFixa")), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT DiaVencimento FROM ContaFixa")), 31);
    EXPECT_EQ(numero(QStringLiteral("SELECT SensoLancamentoID FROM ContaFixa")), 2);
    EXPECT_EQ(numero(QStringLiteral("SELECT PessoaID FROM ContaFixa")), kFornecedor);
    EXPECT_EQ(numero(QStringLiteral("SELECT UnidadeOperacionalID FROM ContaFixa")), 7);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Valor FROM ContaFixa")), 1500);
    EXPECT_TRUE(f.txtDescricao->texto().isEmpty());

    // Picking the stored description loads that record, so the next save updates it: the count
    // stays 1 while the value goes from 1500 to 1650.
    f.txtDescricao->definirTexto(QStringLiteral("Alu"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.txtDescricao, QStringLiteral("Aluguel em Goiânia")));
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    EXPECT_EQ(f.cmbDataVencimento->texto(), QStringLiteral("31"));
    EXPECT_EQ(f.cmbPlano->texto(), QStringLiteral("Energia Elétrica"));
    EXPECT_EQ(f.pessoa.cmbCliente->texto(), QStringLiteral("Distribuidora Goiânia"));
    f.txtValorOriginal->setText(QStringLiteral("1.650,00"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ContaFixa")), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Valor FROM ContaFixa")), 1650);

    ASSERT_TRUE(ui::teste::escolherTexto(f.txtDescricao, QStringLiteral("Aluguel em Goiânia")));
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ContaFixa")), 0);
}

TEST_F(ContasFixas, HistoricoDeMaisDeCemCaracteresRecusado)
{
    frmCFixa& f = abrir();
    // One character past the limit of 100. No confirmation is scripted, because the refusal must
    // come without one.
    preencher(f, QString(101, QLatin1Char('a')));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo Histórico / Descrição deve conter até 100 caracteres."));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ContaFixa")), 0);
}

TEST_F(ContasFixas, ListaSoAsDaUnidade)
{
    filial();
    executar("INSERT INTO ContaFixa (ContaFixaID, UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, Descricao, DiaVencimento, "
             "Valor) VALUES (1, 7, 1, 2, 'Aluguel da matriz', 5, 100)");
    executar("INSERT INTO ContaFixa (ContaFixaID, UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, Descricao, DiaVencimento, "
             "Valor) VALUES (2, -2, 1, 2, 'Aluguel da filial', 5, 100)");
    frmCFixa& f = abrir();
    // The typed text begins both descriptions, so only the unit can keep the branch's row out of
    // the list.
    f.txtDescricao->definirTexto(QStringLiteral("Aluguel"));
    f.txtDescricao->showPopup();
    f.txtDescricao->hidePopup();
    ASSERT_EQ(f.txtDescricao->quantidade(), 1);
    EXPECT_EQ(f.txtDescricao->textoItem(0), QStringLiteral("Aluguel da matriz"));
}

} // namespace
