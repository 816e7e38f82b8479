// The credit-limit window: the figures of a client in the current unit, and the save.
#include "common/globais.h"
#include "parties/limite_credito.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "receivables/telas/frmLimite.h"
#include "receivables/telas/registro_janelas_contas.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/janela_teste.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The tests start on 10 March 2015 with client 100, whose limit is 1000 and whose blocking flag is
// set, and with three titles. The window must add up just the two that belong to unit 7.
class Limite : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gdtDataTrabalho = QDate(2015, 3, 10);
        schema::teste::inserirPessoa(conexao(), {.id = 100,
                                                 .nome = QStringLiteral("Comércio São Paulo Ltda"),
                                                 .limiteCredito = 1000,
                                                 .bloquearLimiteCredito = -1});
        // Titles 1 and 2 have the same due date, 20 March, so the window's split between 300
        // falling due and 200 overdue comes from SituacaoID (5 and 3) and not from comparing
        // dates.
        titulo(1, 300, 5, 7);
        titulo(2, 200, 3, 7);
        titulo(3, 999, 5, -2); // another unit
    }
    void titulo(long id, double saldo, long situacao, long unidade)
    {
        // The original value and the balance get the same amount, so each title counts in full
        // against the limit.
        executar("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, PessoaID, DataVencimento, "
                 "ValorOriginal, ValorOriginalSaldo, UnidadeOperacionalID, CentroCustoID) "
                 "VALUES (?, 1, ?, 100, '2015-03-20', ?, ?, ?, 1)",
                 {qlonglong(id), qlonglong(situacao), saldo, saldo, qlonglong(unidade)});
    }
};

TEST_F(Limite, RegistroDoClienteEntregaAParteEAJanelaMostraOsValores)
{
    ui::registrarJanela<frmLimite>(ui::kTelaPeloNome);
    ui::Formulario* janela = ui::criarJanela(QStringLiteral("frmLimite"));
    // The window is created by name and reached through its interface, without the caller needing
    // the concrete type. The client is handed over before msMontar, which then has a client to
    // show figures for.
    auto* receptor = dynamic_cast<ReceptorLimiteCredito*>(janela);
    ASSERT_TRUE(receptor);
    receptor->definirCliente(100, QStringLiteral("Comércio São Paulo Ltda"));
    receptor->msMontar();
    frmLimite& f = ui::formulario<frmLimite>();
    ui::teste::mostrar(&f); // the access check gives the administrator the write permission
    EXPECT_EQ(f.tag(), QStringLiteral("1"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Limite de Credito Disponível"));
    EXPECT_EQ(f.txtValorDefinido->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.panValorVencer->text(), QStringLiteral("300,00"));
    EXPECT_EQ(f.panValorAtraso->text(), QStringLiteral("200,00"));
    // 1000 - 300 - 200 = 500. Had the 999 of unit -2 been counted, the result would be negative
    // and not blue.
    EXPECT_EQ(f.panCreditoDisponivel->text(), QStringLiteral("500,00"));
    EXPECT_TRUE(f.panCreditoDisponivel->styleSheet().contains(QStringLiteral("blue")));
    EXPECT_TRUE(f.chkBloquear->isChecked());

    // A lower limit leaves nothing available: red.
    f.txtValorDefinido->setText(QStringLiteral("500,00"));
    // The typed limit is used before it is saved: 500 - 300 - 200 = 0, and zero already counts as
    // red.
    f.msCalcularDisponivel();
    EXPECT_EQ(f.panCreditoDisponivel->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f.panCreditoDisponivel->styleSheet().contains(QStringLiteral("red")));

    confirmarGravacao();
    f.chkBloquear->setChecked(false);
    ui::teste::clicar(f.btnGravar);
    EXPECT_DOUBLE_EQ(celula(QStringLiteral("SELECT LimiteCredito FROM Pessoa WHERE PessoaID = 100")).toDouble(), 500);
    // The flag was stored as -1 by SetUp, so 0 shows that the unticked box was written along with
    // the limit.
    EXPECT_EQ(numero(QStringLiteral("SELECT BloquearLimiteCredito FROM Pessoa WHERE PessoaID = 100")), 0);
    // The registration outlives the window, so the test takes back the name it registered.
    ui::removerRegistroJanela(QStringLiteral("frmLimite"));
}

TEST_F(Limite, GravarSemClienteNaoGrava)
{
    // No definirCliente here: the window opens with no client, which is the case under test.
    frmLimite& f = ui::formulario<frmLimite>();
    ui::teste::mostrar(&f);
    f.txtValorDefinido->setText(QStringLiteral("100,00"));
    ui::teste::clicar(f.btnGravar); // experienced user: the field check speaks in the status bar only
    // Client 100 starts with a limit of 1000, so a single row with 100 would mean that the save
    // went through.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE LimiteCredito = 100")), 0);
    EXPECT_TRUE(f.panCreditoDisponivel->text().isEmpty());
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Cliente")));
}

} // namespace
