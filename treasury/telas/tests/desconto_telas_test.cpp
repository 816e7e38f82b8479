// The discount screens driven as a user would: an operation typed with a title picked in the
// search, saved, credited by the buyer and printed; the screen's refusals; and a return typed,
// saved and removed.
#include "treasury/telas/tests/apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "receivables/lancamento_titulo.h"
#include "receivables/processamento_diario.h"
#include "schema/fixture/exemplos_teste.h"
#include "treasury/desconto_titulos.h"
#include "treasury/devolucao_titulos.h"
#include "treasury/telas/frmDeRec.h"
#include "treasury/telas/frmDeTit.h"
#include "treasury/telas/frmDevTi.h"
#include "treasury/telas/pesquisas_desconto.h"
#include "treasury/telas/registro_janelas_tesouraria.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace tesouraria;

// Registers the treasury screens while the program's globals are initialised; the later tests
// count on that having happened.
const bool telasConhecidasDesconto = (ui::registrarSomenteTelas(gfRegistrarJanelasTesouraria), true);

// Prepares what a discount needs: a buyer who pays for the titles, a client who owes them,
// accounts to credit and a plan account for the interest. Titles are entered through the
// receivables routine, and the searches and modal screens are answered by scripts queued
// beforehand.
class TelasDesconto : public tesouraria::teste::TesteTelaTesouraria {
protected:
    void SetUp() override
    {
        TesteTelaTesouraria::SetUp();
        // Pinned because the screens propose this date and count the days to each due date from
        // it.
        gdtDataTrabalho = QDate(2025, 3, 15);
        executar("DELETE FROM ContaCaixa");
        executar("DELETE FROM ContaMovimento");
        executar("INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
                 "SaldoInicial, Desativada) VALUES (1, 'Caixa São Paulo', 7, 7, '2024-12-31', 500, 0)");
        // Account 1 is an ordinary one and account 2 is flagged as an investment account. The
        // credits screen must offer the first and leave out the second.
        executar("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, UnidadeOperacionalID, "
                 "DataInicial, SaldoInicial, ContaInvestimento, Desativada) VALUES "
                 "(1, 9, '1234-5', '98765-0', 7, '2024-12-31', 1000, 0, 0), "
                 "(2, 9, '1234-5', '55555-1', 7, '2024-12-31', 0, 1, 0)");
        executar("INSERT INTO PlanoConta (PlanoContaID, SubGrupoContaID, SensoPlanoID, Descricao, Numero, "
                 "UnidadeOperacionalID) VALUES "
                 "(90, 2, 2, 'Juros sobre Desconto de Títulos', '2.1.090', 7)");
        using schema::teste::inserirPessoa;
        // Person 20 is the buyer and 21 the client, and the tests use these IDs as literals. Only
        // 21 gets titles, which the search by person relies on.
        inserirPessoa(conexao(), {.id = 20,
                                  .nome = QStringLiteral("Banco Itaú"),
                                  .cpfCnpj = QStringLiteral("60701190000104"),
                                  .classes = {1}});
        inserirPessoa(conexao(), {.id = 21,
                                  .nome = QStringLiteral("Comercial São Paulo Ltda"),
                                  .cpfCnpj = QStringLiteral("11222333000181"),
                                  .classes = {1}});
    }
    long recebivel(const QString& numero, double valor, const QDate& vencimento)
    {
        contas::DadosTitulo t;
        t.senso = 1;
        t.pessoaId = 21;
        t.planoContaId = 1;
        t.centroCustoId = 1;
        t.tipoLancamentoId = 3;
        t.numeroDocumento = numero;
        t.descricao = QStringLiteral("Venda a prazo ") + numero;
        t.emissao = QDate(2025, 3, 1);
        t.vencimento = vencimento;
        t.valor = valor;
        // Inserting also fills in the entry's ID, which is returned below. EXPECT is used because
        // a function that returns long cannot contain ASSERT.
        EXPECT_TRUE(contas::inserirTitulo(t, QStringLiteral("frmCLanca"), 1).ok);
        return t.lancamentoId;
    }
    frmDeTit& abrir()
    {
        auto& f = ui::formulario<frmDeTit>();
        ui::teste::mostrar(&f);
        return f;
    }
    // The title picker answers with the row of the given document number.
    void escolherNaPesquisa(const QString& numero)
    {
        // This only queues the answer, so it must be called before the click that opens the
        // search. The number is captured by value because the script runs after this function has
        // returned.
        roteiro().esperarModal(
            [numero](QDialog& d) {
                auto& p = static_cast<frmCoTit&>(d);
                ui::teste::mostrar(&p);
                // The double click requests the row and unloads the search.
                for (int l = 1; l < p.grdTitulos->linhas(); ++l)
                    if (p.grdTitulos->textoMatriz(l, 1) == numero) {
                        // The loop must stop here: the double click has unloaded the search, and
                        // its grid may not be read again.
                        ui::teste::clicarCelula(p.grdTitulos, l, 1, true);
                        break;
                    }
                return 0;
            },
            QStringLiteral("frmCoTit"));
    }
    void preencher(frmDeTit& f)
    {
        f.comprador.txtCliente->setText(QStringLiteral("60701190000104"));
        ui::teste::clicar(f.comprador.btnRaioCliente);
        // The start of the name is typed first, as a user would narrow the list, and the full name
        // is then picked.
        f.cmbPlano->setEditText(QStringLiteral("Juros"));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbPlano, QStringLiteral("Juros sobre Desconto de Títulos")));
    }
    // Turns the report into text for searching, with a limit of 30 seconds. The layout option
    // keeps each title's columns on one line.
    QString pdfParaTexto(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(TelasDesconto, OperacaoDigitadaGravadaCreditadaEImpressa)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "sem pdftotext";
    // From 15/03 to 14/04 there are 30 days, 16 in March and 14 in April. The grid and the average
    // term below must both show 30.
    const long titulo = recebivel(QStringLiteral("DUP-1001"), 1000, QDate(2025, 4, 14));
    recebivel(QStringLiteral("DUP-1002"), 250, QDate(2025, 3, 1)); // overdue: not offered
    frmDeTit& f = abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Desconto de Cheques e Titulos"));
    EXPECT_EQ(f.txtDataTransacao->texto(), QStringLiteral("15/03/2025"));
    // Receiving the credit needs a stored operation, so the button stays off until the save
    // further down.
    EXPECT_FALSE(f.btnReceber->isEnabled());
    preencher(f);
    EXPECT_EQ(f.comprador.cmbCliente->texto(), QStringLiteral("Banco Itaú"));
    escolherNaPesquisa(QStringLiteral("DUP-1001"));
    ui::teste::clicar(f.btnGravarTitulo);
    // Heading plus the chosen title; the columns read below need that row to exist.
    ASSERT_EQ(f.gridTitulos->linhas(), 2);
    EXPECT_EQ(f.gridTitulos->textoMatriz(1, 2), QStringLiteral("11222333000181"));
    EXPECT_EQ(f.gridTitulos->textoMatriz(1, 3), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.gridTitulos->textoMatriz(1, 5), QStringLiteral("30"));
    EXPECT_EQ(f.gridTitulos->textoMatriz(1, 6), QStringLiteral("Comercial São Paulo Ltda"));
    // The same title twice is refused.
    escolherNaPesquisa(QStringLiteral("DUP-1001"));
    // The search still offers the title because nothing has been saved yet, so the refusal has to
    // come from the discount screen itself.
    ui::teste::clicar(f.btnGravarTitulo);
    EXPECT_EQ(rodape(), ksTituloJaRelacionado);
    EXPECT_EQ(f.gridTitulos->linhas(), 2);

    // A discount of 30 on 1000 leaves 970 net and gives an average of 3,00%, the figures checked
    // after the save.
    f.txtValorDesconto->definirTexto(QStringLiteral("30,00"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(f.panTitulosNegociados->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.panValorLiquido->text(), QStringLiteral("970,00"));
    EXPECT_EQ(f.lblMediaJuros->text(), QStringLiteral("3,00%"));
    EXPECT_EQ(f.lblDias->text(), QStringLiteral("30 dias"));
    // Saving writes the new operation's number into the field. The test keeps it to find the
    // credit and to load the operation again.
    const long operacao = f.txtNumero->text().toLong();
    ASSERT_GT(operacao, 0);
    // Saving moves the title to situation 10, the one the later tests also expect of a negotiated
    // title.
    EXPECT_EQ(numero("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(titulo)}), 10);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TitulosNegociados WHERE ValorLiquido = 970 AND PlanoContaID = 90"), 1);
    EXPECT_TRUE(f.btnReceber->isEnabled());

    // The buyer's credit, in the modal credits screen, on a current account.
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& r = static_cast<frmDeRec&>(d);
            ui::teste::mostrar(&r);
            EXPECT_EQ(r.panValorLiquido->text(), QStringLiteral("970,00"));
            EXPECT_TRUE(r.optConta->marcado(1));
            // The list is opened before it is searched, so the check is made on what the user
            // would see. The -1 means that the investment account is not among the choices.
            r.cmbContaCreditada->showPopup();
            EXPECT_EQ(r.cmbContaCreditada->findText(QStringLiteral("Banco do Brasil S/A - 1234-5 - 55555-1")), -1);
            r.cmbContaCreditada->hidePopup();
            // EXPECT throughout, because ASSERT would return without a value from a lambda that
            // must return int.
            EXPECT_TRUE(ui::teste::escolherTexto(r.cmbContaCreditada,
                                                 QStringLiteral("Banco do Brasil S/A - 1234-5 - 98765-0")));
            EXPECT_TRUE(ui::teste::escolherTexto(r.cmbSituacao, QStringLiteral("Baixado")));
            EXPECT_TRUE(ui::teste::escolherTexto(r.cmbTipo, QStringLiteral("Conta Corrente")));
            r.txtDataCredito->definirTexto(QStringLiteral("16/03/2025"));
            r.txtNumeroDocumento->setText(QStringLiteral("TED 5521"));
            r.txtDescricao->setText(QStringLiteral("Crédito do desconto - Banco Itaú"));
            r.txtValorRecebido->definirTexto(QStringLiteral("970,00"));
            confirmarGravacao();
            ui::teste::clicar(r.btnGravar);
            EXPECT_EQ(r.grdRecebimentos->linhas(), 2);
            EXPECT_EQ(r.grdRecebimentos->textoMatriz(1, 3), QStringLiteral("970,00"));
            EXPECT_EQ(r.panValorCreditado->text(), QStringLiteral("970,00"));
            // The script closes the modal itself, so control goes back to the operation's screen.
            ui::teste::clicar(r.btnSair);
            return 0;
        },
        QStringLiteral("frmDeRec"));
    ui::teste::clicar(f.btnReceber);
    // The credit is an entry of its own, tied to the operation by PagamentoDesconto, with its
    // settlement on account 1. The join checks both in one count.
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID "
               "WHERE l.PagamentoDesconto = ? AND b.ContaMovimentoID = 1 AND b.ValorTotalBaixa = 970",
               {qlonglong(operacao)}),
        1);

    // Loaded again and printed: the report lists the negotiated title, not the credit.
    ui::teste::clicar(f.btnLimpar);
    // After clearing, the operation is read back by number, so what is printed comes from the
    // database and not from what was typed.
    f.txtNumero->setText(QString::number(operacao));
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_TRUE(f.btnGravar->isEnabled());
    EXPECT_EQ(f.gridTitulos->linhas(), 2);
    // The report must show the unit's name, so it is set before printing.
    janela.nomeUnidade = QStringLiteral("00.000.000/0001-91 - Goiânia");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("desconto.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, pdf);
    ui::teste::clicar(f.btnImprimir);
    const QString t = pdfParaTexto(pdf);
    const QStringList esperados{QStringLiteral("Relatório de Títulos Negociados"),
                                QStringLiteral("BANCO ITAÚ"),
                                QStringLiteral("60701190000104"),
                                QStringLiteral("3,00%"),
                                QStringLiteral("DUP-1001"),
                                QStringLiteral("Comercial São Paulo Ltda"),
                                QStringLiteral("14/04/2025"),
                                QStringLiteral("Líquido à Creditar"),
                                QStringLiteral("970,00"),
                                QStringLiteral("Goiânia"),
                                QStringLiteral("Página 1 de 1")};
    for (const QString& esperado : esperados)
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    // The credit's document number must not appear: the report covers the titles sold, not the
    // money received.
    EXPECT_FALSE(t.contains(QStringLiteral("TED 5521")));
    EXPECT_EQ(t.count(QStringLiteral("1.000,00")), 2); // the total and the title's line
}

TEST_F(TelasDesconto, RecusasDaTela)
{
    frmDeTit& f = abrir();
    // No operation exists yet, so any number would be refused. Save then stays off until the
    // screen is cleared, which keeps a failed lookup from being stored as an operation.
    f.txtNumero->setText(QStringLiteral("99"));
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_EQ(rodape(), QStringLiteral("A Transação número 99 não existe no Banco de Dados."));
    EXPECT_FALSE(f.btnGravar->isEnabled());
    ui::teste::clicar(f.btnLimpar);
    EXPECT_TRUE(f.btnGravar->isEnabled());
    preencher(f);
    // The buyer and the plan account are filled in, so the empty title list is the only thing left
    // to refuse.
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(rodape(), ksTotalNegociadoVazio);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TitulosNegociados"), 0);
    // A search left without a choice hands back nothing.
    roteiro().esperarModal(
        [](QDialog& d) {
            ui::teste::mostrar(&d);
            ui::teste::clicar(static_cast<frmCoTit&>(d).btnRequisitar);
            return 0;
        },
        QStringLiteral("frmCoTit"));
    ui::teste::clicar(f.btnGravarTitulo);
    // Only the heading: a search closed without a choice adds no row.
    EXPECT_EQ(f.gridTitulos->linhas(), 1);
}

TEST_F(TelasDesconto, PesquisaDeTitulosPeloPeriodoEPelaPessoa)
{
    // Due dates and amounts are crossed on purpose: two titles share 20/03 with amounts of 100 and
    // 200, and the one of 300 falls outside that day.
    recebivel(QStringLiteral("DUP-2001"), 100, QDate(2025, 3, 20));
    recebivel(QStringLiteral("DUP-2002"), 300, QDate(2025, 3, 25));
    recebivel(QStringLiteral("DUP-2003"), 200, QDate(2025, 3, 20));
    auto& p = ui::formulario<frmCoTit>();
    ui::teste::mostrar(&p);
    // The proposed end is 60 days after the work date: 16 days left in March, 30 in April and 14
    // in May.
    EXPECT_EQ(p.txtDataFinal->texto(), QStringLiteral("14/05/2025"));
    EXPECT_EQ(p.grdTitulos->linhas(), 4);
    p.txtDataInicial->definirTexto(QStringLiteral("20/03/2025"));
    p.txtDataFinal->definirTexto(QStringLiteral("20/03/2025"));
    // Enter in the final date runs the search. Both ends count, so a period of a single day still
    // finds the two titles due on it.
    ui::teste::teclar(p.txtDataFinal, Qt::Key_Return);
    ASSERT_EQ(p.grdTitulos->linhas(), 3);
    // In order of value, 100 comes before 200.
    ui::teste::escolher(p.cmbTipo, 3); // "Valor"
    EXPECT_EQ(p.grdTitulos->textoMatriz(1, 1), QStringLiteral("DUP-2001"));
    EXPECT_EQ(p.grdTitulos->textoMatriz(2, 4), QStringLiteral("200,00"));
    p.pessoa.txtCliente->setText(QStringLiteral("60701190000104")); // the buyer holds no title
    ui::teste::clicar(p.pessoa.btnRaioCliente);
    EXPECT_EQ(p.grdTitulos->linhas(), 1);
    ui::teste::clicar(p.btnLimparPessoa);
    // Clearing the person brings back the two titles of 20/03 but not the third, so the period
    // filter is still in force.
    EXPECT_EQ(p.grdTitulos->linhas(), 3);
    ui::teste::clicar(p.btnSair);
}

TEST_F(TelasDesconto, DevolucaoDigitadaGravadaEExcluida)
{
    // Two titles share one document number, so the number alone cannot tell which is being
    // returned.
    const long a = recebivel(QStringLiteral("DUP-3001"), 1000, QDate(2025, 4, 14));
    const long b = recebivel(QStringLiteral("DUP-3001"), 400, QDate(2025, 4, 20));
    OperacaoDesconto op;
    op.data = QDate(2025, 3, 15);
    op.compradorId = 20;
    op.centroCustoId = 1;
    op.planoContaId = 90;
    op.desconto = 30;
    // The reading routine's result is dereferenced straight away, so both titles must exist and be
    // readable for a discount on that date.
    for (long id : {a, b}) op.titulos.append(*gfLerTituloParaDesconto(id, op.data));
    ASSERT_TRUE(gfGravarOperacaoDesconto(op, 1));

    auto& f = ui::formulario<frmDevTi>();
    ui::teste::mostrar(&f);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    f.txtNumero->setText(QStringLiteral("DUP-3001"));
    // The screen must name both entries and load neither; Save stays off until one is chosen by
    // its entry ID.
    roteiro().esperarMensagem(gfMensagemNegociadosMesmoNumero({a, b}));
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    f.txtLancamento->setText(QString::number(a));
    ui::teste::clicar(f.btnRaioLancamento);
    EXPECT_EQ(f.panCliente->text(), QStringLiteral("COMERCIAL SÃO PAULO LTDA"));
    EXPECT_EQ(f.panComprador->text(), QStringLiteral("BANCO ITAÚ"));
    EXPECT_EQ(f.panValorTitulo->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.panDataNegociacao->text(), QStringLiteral("15/03/2025"));
    EXPECT_TRUE(f.optConta->marcado(0));
    ASSERT_TRUE(f.btnGravar->isEnabled());

    // The option changes the combo from cash boxes to current accounts, so it comes before the
    // account is picked.
    ui::teste::clicar(f.optConta->opcao(1));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Banco do Brasil S/A - 1234-5 - 98765-0")));
    f.txtDataTransacao->definirTexto(QStringLiteral("18/03/2025"));
    // The buyer is paid back the title and the charges: 1000 + 15 = 1015, the debit checked on the
    // screen and in the settlement.
    f.txtValorEncargos->definirTexto(QStringLiteral("15,00"));
    f.cmbPlano->setEditText(QStringLiteral("Juros"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbPlano, QStringLiteral("Juros sobre Desconto de Títulos")));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(f.panValorDebito->text(), QStringLiteral("1.015,00"));
    // The returned title goes from situation 10 back to 5, so the client owes it again.
    EXPECT_EQ(numero("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(a)}), 5);
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID "
               "WHERE l.DevolucaoTituloNegociado = ? AND b.ContaMovimentoID = 1 AND b.ValorTotalBaixa = 1015",
               {qlonglong(a)}),
        1);

    // Loaded again it shows the saved return; deleting it negotiates the title again.
    ui::teste::clicar(f.btnLimpar);
    f.txtLancamento->setText(QString::number(a));
    ui::teste::clicar(f.btnRaioLancamento);
    // On the first load the option was 0. Now 1 is marked, so the choice was read from the saved
    // return.
    EXPECT_TRUE(f.optConta->marcado(1));
    EXPECT_EQ(f.cmbConta->texto(), QStringLiteral("Banco do Brasil S/A - 1234-5 - 98765-0"));
    // Trimmed because only the amount matters here, not any padding in the field's text.
    EXPECT_EQ(f.txtValorEncargos->texto().trimmed(), QStringLiteral("15,00"));
    EXPECT_EQ(f.cmbPlano->texto(), QStringLiteral("Juros sobre Desconto de Títulos"));
    EXPECT_EQ(f.txtDataTransacao->texto(), QStringLiteral("18/03/2025"));
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    // Deleting reverses the save: the title is negotiated again at 10, and the entry that carried
    // the debit is gone.
    EXPECT_EQ(numero("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(a)}), 10);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE DevolucaoTituloNegociado = ?", {qlonglong(a)}), 0);
    EXPECT_TRUE(f.txtLancamento->text().isEmpty());
}

// The program's registration installs the automatic settlement into the daily processing.
TEST_F(TelasDesconto, ProcessamentoDoProgramaBaixaOsNegociadosAutomaticos)
{
    // Due one day after the work date. The settlement is still expected on 15/03, the operation's
    // own date.
    const long t = recebivel(QStringLiteral("DUP-4001"), 800, QDate(2025, 3, 16));
    OperacaoDesconto op;
    op.data = QDate(2025, 3, 15);
    op.compradorId = 20;
    op.centroCustoId = 1;
    op.planoContaId = 90;
    // This flag marks the operation for automatic settlement; the other tests leave it unset.
    op.baixaAutomatica = true;
    op.titulos.append(*gfLerTituloParaDesconto(t, op.data));
    ASSERT_TRUE(gfGravarOperacaoDesconto(op, 1));
    // Registered again right before processing, so the automatic settlement is installed whatever
    // ran earlier.
    ui::registrarSomenteTelas(gfRegistrarJanelasTesouraria);
    // The last processed day is set to the eve of the work date, so the daily run has one day to
    // do.
    executar("UPDATE Configuracao SET DataProcessamento = '2025-03-14', FlagProcessando = 1");
    EXPECT_EQ(contas::gfProcessarDiario(), contas::ResultadoProcessamento::Processado);
    // The installed routine is shared by the whole process, so it is taken out before the checks
    // and does not reach later tests.
    gfDefinirBaixaTitulosNegociados(nullptr);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(t)}), 6);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND ValorTotalBaixa = 800 AND "
                     "DataBaixa = '2025-03-15'",
                     {qlonglong(t)}),
              1);
}

} // namespace
