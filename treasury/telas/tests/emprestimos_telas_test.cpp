// The loan screen driven as a user would: a contract typed, saved, found in the list, loaded and
// printed; the contract frozen by a payment of an installment; and its screen row.
#include "treasury/telas/tests/apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "receivables/baixa_titulo.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/relatorio_teste.h"
#include "treasury/emprestimos.h"
#include "treasury/telas/frmEmprestimo.h"
#include "treasury/telas/frmEmprestimoConsultar.h"
#include "treasury/telas/registro_janelas_tesouraria.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace tesouraria;

// The comma expression runs the registration during static initialisation, before a test can open
// a window, and then yields true so that a constant can hold it. The constant exists only for that
// side effect.
const bool telasDosEmprestimos = (ui::registrarSomenteTelas(gfRegistrarJanelasTesouraria), true);

// Every test here starts from the same fixed work date, bank account, chart accounts and creditor.
// The helpers then act as the user: abrir shows the form and preencher types a complete contract
// without saving it, so that each test can alter a field or script the dialogs before clicking
// save.
class TelaEmprestimo : public tesouraria::teste::TesteTelaTesouraria {
protected:
    void SetUp() override
    {
        TesteTelaTesouraria::SetUp();
        // The date falls between the first due date, 10/03/2025, and the later ones. The first
        // installment is therefore overdue when the contract is saved, and the test expects
        // "Atrasado" on it.
        gdtDataTrabalho = QDate(2025, 3, 15);
        // Emptying the table frees ID 1, which the payment and the check on the saved row refer to
        // by number.
        executar("DELETE FROM ContaMovimento");
        // Agency and number reappear in the text that preencher picks in the account combo, so a
        // change here must be made there too.
        executar("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, UnidadeOperacionalID, "
                 "DataInicial, SaldoInicial, ContaInvestimento, Desativada) VALUES "
                 "(1, 9, '1234-5', '98765-0', 7, '2024-12-31', 1000, 0, 0)");
        // Three different IDs let the check on the saved row notice two chart accounts stored in
        // each other's columns. The descriptions are the texts that plano looks for.
        executar("INSERT INTO PlanoConta (PlanoContaID, SubGrupoContaID, SensoPlanoID, Descricao, Numero, "
                 "UnidadeOperacionalID) VALUES (91, 1, 1, 'Empréstimos Recebidos', '1.1.091', 7), "
                 "(92, 2, 2, 'Juros sobre Empréstimos', '2.1.092', 7), "
                 "(93, 2, 2, 'Amortização de Empréstimos', '2.1.093', 7)");
        // The number is what preencher types to find the creditor, and the name is what the search
        // must bring back.
        schema::teste::inserirPessoa(conexao(), {.id = 20,
                                                 .nome = QStringLiteral("Banco Itaú Unibanco"),
                                                 .cpfCnpj = QStringLiteral("60701190000104"),
                                                 .classes = {7}});
    }
    frmEmprestimo& abrir()
    {
        auto& f = ui::formulario<frmEmprestimo>();
        ui::teste::mostrar(&f);
        return f;
    }
    // The chart account chosen from the list its drop-down fills with the typed prefix.
    static void plano(ui::Combo* c, const QString& texto)
    {
        // The four letters must be in place before the drop-down opens, because they decide what
        // it is filled with: "Juros sobre Empréstimos" is searched as "Juro". Events are processed
        // before the full text is looked up.
        c->setEditText(texto.left(4));
        c->showPopup();
        ui::teste::processarEventos();
        c->hidePopup();
        const int i = c->findText(texto);
        // A fatal assertion returns from this function only, which is why the helper returns void.
        // It keeps an index of -1 from being selected, while the caller carries on.
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        // The matching text alone does not prove a choice: the combo's tag must also hold a
        // positive number once the item is current.
        ASSERT_GT(c->tag().toLong(), 0) << texto.toStdString();
    }
    // Types the contract whose figures the tests check: 3 installments of 350,00 make 1.050,00
    // against a credit of 1.000,00, which leaves 50,00 of interest. Changing one of these values
    // changes the expected totals and grid cells.
    void preencher(frmEmprestimo& f)
    {
        f.txtDataTransacao->definirTexto(QStringLiteral("10/02/2025"));
        f.credor.txtCliente->setText(QStringLiteral("60701190000104"));
        ui::teste::clicar(f.credor.btnRaioCliente);
        ASSERT_EQ(f.credor.cmbCliente->texto(), QStringLiteral("Banco Itaú Unibanco"));
        f.txtDescricao->setText(QStringLiteral("Capital de giro São Paulo"));
        f.txtNumeroContrato->setText(QStringLiteral("CG-7781"));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipo, QStringLiteral("Boleto Bancário")));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Banco do Brasil S/A - 1234-5 - 98765-0")));
        f.txtValorCredito->definirTexto(QStringLiteral("1.000,00"));
        f.txtValorParcela->definirTexto(QStringLiteral("350,00"));
        f.txtQuantidadeParcelas->setText(QStringLiteral("3"));
        f.txtDataPrimeiroVencimento->definirTexto(QStringLiteral("10/03/2025"));
        // The three combos map to columns whose names differ from theirs: this one is saved as
        // PlanoContaBrutoCredito (93), the interest one as PlanoContaJurosID (92) and the revenue
        // one as PlanoContaCreditoID (91).
        plano(f.cmbPlanoDespesasTotal, QStringLiteral("Amortização de Empréstimos"));
        plano(f.cmbPlanoDespesasJuros, QStringLiteral("Juros sobre Empréstimos"));
        plano(f.cmbPlanoReceita, QStringLiteral("Empréstimos Recebidos"));
    }
};

// The printed contract is tested on the report base fixture and is negotiated through a cash
// account instead of a bank account. The contract is saved by the test through gfGravarEmprestimo,
// so no chart accounts or combos are prepared here.
class RelatorioEmprestimo : public relatorios::teste::TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        gdtDataTrabalho = QDate(2025, 3, 15);
        // The report must print this company name, and the test searches the PDF for it.
        gsNomeEmpresa = QStringLiteral("Comercial Goiânia Ltda");
        // ID 1 must be free for the cash account below, since the contract's account refers to it
        // by that number.
        executar("DELETE FROM ContaCaixa");
        executar("INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
                 "SaldoInicial, Desativada) VALUES (1, 'Caixa São Paulo', 7, 7, '2024-12-31', 500, 0)");
        schema::teste::inserirPessoa(conexao(), {.id = 20,
                                                 .nome = QStringLiteral("Banco Itaú Unibanco"),
                                                 .cpfCnpj = QStringLiteral("60701190000104")});
    }
};

// Follows one contract through its whole life on the screen: defaults, calculated totals, saving,
// the installment grid, the list, reloading, and a search from another unit. Each stage uses the
// contract left by the one before, so the order matters.
TEST_F(TelaEmprestimo, ContratoDigitadoGravadoPesquisadoECarregado)
{
    frmEmprestimo& f = abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Capital de Giro / Emprestimos"));
    EXPECT_EQ(f.txtDias->text(), QStringLiteral("30"));
    EXPECT_TRUE(f.optConta->marcado(1));
    EXPECT_EQ(f.txtDataTransacao->texto(), QStringLiteral("__/__/____"));
    EXPECT_EQ(f.grdPagar->textoMatriz(0, 6), QStringLiteral("Parcela (Total)"));
    preencher(f);
    // Moving the focus into the installment value and on to another field makes the screen go
    // through leaving it, as a user would, before the totals are read.
    ui::teste::focar(f.txtValorParcela);
    ui::teste::focar(f.txtDias);
    EXPECT_EQ(f.panEmprestimo->text(), QStringLiteral("1.050,00")) << rodape().toStdString();
    EXPECT_EQ(f.panJuros->text(), QStringLiteral("50,00"));
    // The rate is the interest over the credit for the whole contract, not per month: 50,00 /
    // 1.000,00 = 5,00 %.
    EXPECT_EQ(f.panTaxaJurosReal->text(), QStringLiteral("5,00"));
    // The answer to the save question has to be scripted before the click, because the question
    // comes up while the click is still being handled.
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    const long id = f.contratoCarregado();
    ASSERT_GT(id, 0) << rodape().toStdString();
    EXPECT_EQ(f.txtNumero->text(), QString::number(id));
    // One header row plus three installments.
    ASSERT_EQ(f.grdPagar->linhas(), 4);
    EXPECT_EQ(f.grdPagar->textoMatriz(1, 2), QStringLiteral("01"));
    EXPECT_EQ(f.grdPagar->textoMatriz(1, 3), QStringLiteral("CG-7781/01"));
    // 1.000,00 does not divide evenly by three, so the first installment takes the odd cent:
    // 333,34 here leaves 666,66, or 333,33 for each of the other two. Its interest is what remains
    // of the installment: 350,00 - 333,34 = 16,66.
    EXPECT_EQ(f.grdPagar->textoMatriz(1, 4), QStringLiteral("333,34"));
    EXPECT_EQ(f.grdPagar->textoMatriz(1, 5), QStringLiteral("16,66"));
    EXPECT_EQ(f.grdPagar->textoMatriz(1, 6), QStringLiteral("350,00"));
    EXPECT_EQ(f.grdPagar->textoMatriz(1, 8), QStringLiteral("Atrasado"));
    // Due dates advance by the 30 days shown in txtDias, not by calendar month: 10/03 plus 30 days
    // is 09/04, and 30 more is 09/05.
    EXPECT_EQ(f.grdPagar->textoMatriz(3, 7), QStringLiteral("09/05/2025"));
    // Reads the row itself, so that the IDs behind the chosen texts are checked and not just what
    // the screen shows. "Boleto Bancário" must have been stored as payment type 3.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CapitalGiro WHERE PlanoContaCreditoID = 91 AND PlanoContaJurosID = 92 AND "
                     "PlanoContaBrutoCredito = 93 AND TipoPagamentoId = 3 AND ContaMovimentoID = 1"),
              1);

    // Found in the list and loaded again.
    ui::teste::clicar(f.btnLimpar);
    // The handler is queued before the click that opens the list and works on the dialog while it
    // is open. The cast relies on the window name given at the end, which ties the handler to this
    // form.
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& l = static_cast<frmEmprestimoConsultar&>(d);
            ui::teste::mostrar(&l);
            EXPECT_EQ(l.windowTitle(), QStringLiteral("Listar Capital de Giro / Empréstimos"));
            // Fifteen days before the work date. The contract's own date, 10/02/2025, is earlier
            // than this, and its row is still expected in the grid.
            EXPECT_EQ(l.txtDataInicial->texto(), QStringLiteral("28/02/2025"));
            EXPECT_EQ(l.pessoa.lblCliente->text(), QStringLiteral("Cliente"));
            EXPECT_EQ(l.grdVenda->linhas(), 2);
            EXPECT_EQ(l.grdVenda->textoMatriz(1, 2), QStringLiteral(" BANCO ITAÚ UNIBANCO"));
            EXPECT_EQ(l.grdVenda->textoMatriz(1, 4), QStringLiteral("1.050,00"));
            // The contract picked here is the one the loan screen must hold once the click on its
            // search button returns.
            ui::teste::clicarCelula(l.grdVenda, 1, 2, true);
            return 0;
        },
        QStringLiteral("frmEmprestimoConsultar"));
    ui::teste::clicar(f.btnBinoculoNumero);
    EXPECT_EQ(f.contratoCarregado(), id);
    // A loaded contract shows its number padded to six digits, for example 000001, whereas just
    // after saving the same field held the plain number.
    EXPECT_EQ(f.txtNumero->text(), QString::number(id).rightJustified(6, QLatin1Char('0')));
    EXPECT_EQ(f.credor.txtCliente->text(), QStringLiteral("60701190000104"));
    EXPECT_EQ(f.cmbTipo->texto(), QStringLiteral("Boleto Bancário"));
    EXPECT_EQ(f.cmbConta->texto(), QStringLiteral("Banco do Brasil S/A - 1234-5 - 98765-0"));
    EXPECT_EQ(f.cmbPlanoDespesasJuros->texto(), QStringLiteral("Juros sobre Empréstimos"));
    EXPECT_EQ(f.txtValorCredito->texto(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.panTaxaJurosReal->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f.grdPagar->linhas(), 4);
    // Reloading a contract without payments leaves it editable; the next test covers the opposite
    // case.
    EXPECT_TRUE(f.btnGravar->isEnabled());

    // Closing the list without a choice keeps what the screen shows.
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& l = static_cast<frmEmprestimoConsultar&>(d);
            ui::teste::mostrar(&l);
            ui::teste::clicar(l.btnSair);
            return 0;
        },
        QStringLiteral("frmEmprestimoConsultar"));
    ui::teste::clicar(f.btnBinoculoNumero);
    EXPECT_EQ(f.contratoCarregado(), id);

    // Another unit does not find it.
    janela.unidade = -2;
    f.txtNumero->setText(QString::number(id));
    ui::teste::clicar(f.bntRaioNumero);
    // The contract still exists, but for this unit the search must treat it as missing: the loaded
    // ID falls back to 0 and the footer gives the same message as for an unknown number.
    EXPECT_EQ(f.contratoCarregado(), 0);
    EXPECT_EQ(rodape(), gfMensagemEmprestimoInexistente(QString::number(id)));
}

// Checks that a partial payment is enough to block saving and deleting, and that the block belongs
// to the loaded contract: clearing the screen lifts it.
TEST_F(TelaEmprestimo, ParcelaComBaixaCongelaATelaAteLimpar)
{
    frmEmprestimo& f = abrir();
    preencher(f);
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    const long id = f.contratoCarregado();
    ASSERT_GT(id, 0);
    contas::DadosBaixa b;
    // The payment is recorded against the posting of the first installment, not against the
    // contract's ID.
    b.lancamentoId = gfParcelasEmprestimo(id)[0].lancamentoId;
    b.contaMovimentoId = 1;
    b.tipoLancamentoId = 4;
    b.dataBaixa = QDate(2025, 3, 12);
    b.valor = 100; // a part of the first installment
    // Fatal on purpose: without a recorded payment, the state of the buttons would say nothing
    // about freezing.
    ASSERT_EQ(contas::gravarBaixa(b, QStringLiteral("frmCBLan"), 1), contas::ResultadoBaixa::Gravada);
    // The payment was written without going through the screen, so the contract is loaded again to
    // make the form take notice of it.
    f.txtNumero->setText(QString::number(id));
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    ui::teste::clicar(f.btnLimpar);
    EXPECT_TRUE(f.btnGravar->isEnabled());
    EXPECT_TRUE(f.btnExcluir->isEnabled());
}

TEST_F(TelaEmprestimo, QuantidadeZeroNaoGravaEDizPorque)
{
    frmEmprestimo& f = abrir();
    preencher(f);
    // Overwrites the valid quantity of 3 after everything else is filled, so the zero is the only
    // difference from a contract that saves.
    f.txtQuantidadeParcelas->setText(QStringLiteral("0"));
    confirmarGravacao();
    roteiro().esperarMensagem(ksQuantidadeParcelasInvalida);
    ui::teste::clicar(f.btnGravar);
    // The refusal must leave no trace: no contract loaded on the screen and no row in the table.
    EXPECT_EQ(f.contratoCarregado(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CapitalGiro"), 0);
}

TEST_F(TelaEmprestimo, TelaPropriaVerificadaPeloNome)
{
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Tela WHERE NomeForm = 'frmEmprestimo'"), 1);
    // The form reports kTelaPeloNome as its access screen, so its row in Tela is the one carrying
    // the form's name, and there must be exactly one.
    EXPECT_EQ(ui::formulario<frmEmprestimo>().telaAcesso(), ui::kTelaPeloNome);
}

// Saves a contract with the same figures as the screen test, loads it by number, prints it to a
// PDF and searches the extracted text.
TEST_F(RelatorioEmprestimo, ContratoImpressoComCabecalhoParcelasETotais)
{
    EXIGIR_PDFTOTEXT();
    Emprestimo e;
    e.centroCustoId = 1;
    e.pessoaId = 20;
    e.data = QDate(2025, 2, 10);
    e.descricao = QStringLiteral("Capital de giro São Paulo");
    e.numeroContrato = QStringLiteral("CG-7781");
    e.conta = {TipoConta::Caixa, 1};
    e.tipoPagamentoId = 1;
    e.valorCredito = 1000;
    e.valorCadaParcela = 350;
    e.quantidade = 3;
    e.primeiroVencimento = QDate(2025, 3, 10);
    e.planoCredito = 1;
    e.planoJuros = 2;
    e.planoPrincipal = 2;
    // Saving must come first because e.id is read afterwards, both to load the contract on the
    // screen and to look for its number in the print.
    ASSERT_TRUE(gfGravarEmprestimo(e, 1));
    frmEmprestimo& f = ui::formulario<frmEmprestimo>();
    ui::teste::mostrar(&f);
    f.txtNumero->setText(QString::number(e.id));
    ui::teste::clicar(f.bntRaioNumero);
    // The print is scripted before the button is clicked, and the path returned is where the PDF
    // is read from afterwards.
    const QString pdf = esperarImpressao(QStringLiteral("emprestimo.pdf"));
    ui::teste::clicar(f.btnImprimir);
    const QString t = textoPdf(pdf);
    // Only the presence of each text is checked, not its position. The expectations are not fatal,
    // so one run reports every text that is missing.
    for (const char* esperado : {"CONTRATO DE EMPRESTIMO / CAPITAL DE GIRO (CONTRAÍDO)",
                                 "Comercial Goiânia Ltda",
                                 "Transação",
                                 "Pessoa / Credor",
                                 "BANCO ITAÚ UNIBANCO",
                                 "Descrição do Crédito",
                                 "Capital de giro São Paulo",
                                 "Duplicata",
                                 "Valor Total do Emprestimo",
                                 "1.050,00",
                                 "Taxa de Juros Real Aplicado",
                                 "5,00",
                                 "Conta de Negociação",
                                 "Caixa",
                                 "Débito Conta/Baixa Aut.",
                                 "Não",
                                 "DETALHAMENTO DOS VENCIMENTOS DAS PARCELAS",
                                 "N.º Parcela",
                                 "Valor Total (Parcela)",
                                 "CG-7781/01",
                                 "333,34",
                                 "16,66",
                                 "09/05/2025",
                                 "Atrasado",
                                 "TOTAIS",
                                 "1.000,00",
                                 "50,00",
                                 "Vantorel"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The printed number is padded to seven digits, one more than on the screen.
    EXPECT_TRUE(t.contains(QString::number(e.id).rightJustified(7, QLatin1Char('0')))) << t.toStdString();
}

} // namespace
