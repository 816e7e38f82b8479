// Renegotiation through its window: the client's titles with their delay charges, the marks
// and totals, generation, the report read back from its PDF, deletion, and the list and
// installments dialogs; the manager opens it.
#include "apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "receivables/renegociacao.h"
#include "receivables/telas/frmGerenciadorContas.h"
#include "receivables/telas/frmRenegociar.h"
#include "receivables/telas/frmRenegociarConsultar.h"
#include "receivables/telas/frmRenegociarParcela.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace contas::teste;

// Each test starts with a condition of three installments and three titles: one overdue and one
// not yet due for the client, and one of a supplier. The helpers drive the window as a user would
// and read back grid rows, title status and the printed report.
class RenegociarTela : public TesteTelasContas {
protected:
    void SetUp() override
    {
        TesteTelasContas::SetUp();
        // Condition 40 splits into 3 installments, 30 days apart, the first after 30 days and with
        // no down payment. A total of 1500 therefore becomes three titles of 500.
        executar("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, QuantidadeParcelas, "
                 "Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, UnidadeOperacionalID) "
                 "VALUES (40, 1, 'Boleto 30/60/90', 3, 30, 30, 0, 0, 7)");
        // Due on 28 February with status 3, it is ten days late on the working date of 10 March,
        // which gives round figures for the charges.
        titulo(1, 1, 1000, dia(28, 2), 3);
        titulo(2, 1, 500, dia(20, 3));
        // This title belongs to the supplier, so it must stay out of the client's grid and totals.
        titulo(3, 1, 700, dia(1, 3), 3, 7, kFornecedor);
    }
    frmRenegociar& abrir()
    {
        // The parameter is set before the form is first asked for, so it is already in place when
        // the window is built and shown.
        gsParametro1 = QStringLiteral("Receber");
        auto& f = ui::formulario<frmRenegociar>();
        ui::teste::mostrar(&f);
        return f;
    }
    void escolherCliente(frmRenegociar& f)
    {
        // The client is picked by document number, typed without punctuation, and the button next
        // to the field does the search.
        f.pessoa.txtCliente->setText(QStringLiteral("11222333000181"));
        ui::teste::clicar(f.pessoa.btnRaioCliente);
    }
    long situacao(long id)
    {
        return numero("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(id)});
    }
    // Column 0 is left out, so position 0 of the list is grid column 1, the mark. An index into
    // the list is always one less than the grid column.
    QStringList linha(const ui::Grade* g, int l)
    {
        QStringList r;
        for (int c = 1; c < g->colunas(); ++c) r << g->textoMatriz(l, c);
        return r;
    }
    static QString textoPdf(const QString& caminho)
    {
        QProcess p;
        // The final "-" sends the text to standard output instead of a file, and -layout keeps the
        // columns of a row on the same line. The output is read as UTF-8 so that accented words
        // compare correctly.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(RenegociarTela, GeraImprimeEExclui)
{
    // The report can be read back only with pdftotext. Where the tool is not installed the whole
    // test is skipped, generation and deletion included.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "sem pdftotext";
    frmRenegociar& f = abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Renegociação de Títulos"));
    EXPECT_EQ(f.telaAcesso(), 161);
    escolherCliente(f);
    // Ticking this box brings in the fine of 2% and the daily interest of 0.33% that the charges
    // below are worked out from.
    ui::teste::clicar(f.chkTodosIndices);
    EXPECT_EQ(f.txtMulta->text(), QStringLiteral("2,00"));
    EXPECT_EQ(f.txtJuros->text(), QStringLiteral("0,33"));
    ui::teste::clicar(f.btnAtualizarTitulos);
    // Three rows are the heading and the client's two titles; the supplier's title is not listed.
    ASSERT_EQ(f.grdTitAberto->linhas(), 3);
    // From 28 February to 10 March is 10 days. The fine is 2% of 1000 = 20, the interest is 0.33%
    // x 10 days x 1000 = 33, and the total is 1053.
    EXPECT_EQ(linha(f.grdTitAberto, 2), (QStringList{"", "DOC-1", "", "1.000,00", "28/02/2015", "2,00", "0,33", "10",
                                                     "20,00", "33,00", "1.053,00"}));
    // Title 2 is due on 20 March, so it has no days late and no charges, and its total stays 500.
    // Position 7 of the list is grid column 8, the days late.
    EXPECT_EQ(linha(f.grdTitAberto, 1).mid(7), (QStringList{"0", "0,00", "0,00", "500,00"}));
    // The open total adds the original values, 1000 + 500, and leaves the charges out.
    EXPECT_EQ(f.panTotalAberto->text(), QStringLiteral("1.500,00"));
    // A click on a row marks it with an X in column 1. The totals below cover marked rows: 1500 of
    // titles plus 53 of charges makes 1553.
    ui::teste::clicarCelula(f.grdTitAberto, 1, 2, true);
    ui::teste::clicarCelula(f.grdTitAberto, 2, 2, true);
    EXPECT_EQ(f.grdTitAberto->textoMatriz(1, 1), QStringLiteral("X"));
    EXPECT_EQ(f.panValorTotalTiulos->text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(f.panValorTotalJurosMulta->text(), QStringLiteral("53,00"));
    EXPECT_EQ(f.panValorTotal->text(), QStringLiteral("1.553,00"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCondicoes, QStringLiteral("Boleto 30/60/90")));
    // The due dates now come from the chosen condition, so the field for typing one is disabled.
    EXPECT_FALSE(f.txtDataVencimento->isEnabled());
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbAcrescimo, QStringLiteral("Juros Recebidos")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDesconto, QStringLiteral("Retirada de Pró-Labore")));
    // The discount comes off the total with charges: 1553 - 10 = 1543, the sum that the new
    // installments must reach.
    f.txtDesconto->setText(QStringLiteral("10,00"));
    f.txtObs->setText(QStringLiteral("Acordo feito em Goiânia"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração da(s) Parcela(s) ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(f.txtNumero->text(), QStringLiteral("1"));
    // Once generated, the renegotiation can be deleted but not saved again, and its base date is
    // fixed.
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.txtDataBase->isEnabled());
    // Both originals move to status 12 although they started from different ones, 3 and 5. They
    // remain listed in the grid.
    EXPECT_EQ(situacao(1), 12);
    EXPECT_EQ(situacao(2), 12);
    EXPECT_EQ(f.grdTitAberto->linhas(), 3);
    // The new titles are found by the number of the renegotiation, REN00001, followed by a dash
    // and the installment.
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(ValorOriginal) FROM Lancamento WHERE NumeroDocumento LIKE 'REN00001-%'"), 1543);

    // The report lists every row of the grid and reads its header from the stored renegotiation.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("renegociacao.pdf"));
    roteiro()
        .esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim)
        .comIcone(ui::Icone::Pergunta);
    // The preview gets a file path in the temporary folder, and the report is then read from that
    // file.
    roteiro().esperarVisualizacao(false, pdf);
    ui::teste::clicar(f.btnImprimir);
    const QString texto = textoPdf(pdf);
    for (const char* esperado : {"RELATÓRIO DE NEGOCIAÇÃO DE TITULOS EM ABERTO", "0000001", "COMÉRCIO SÃO PAULO LTDA",
                                 "11.222.333/0001-81", "Boleto 30/60/90", "Duplicata", "Juros Recebidos",
                                 "Retirada de Pró-Labore", "DETALHAMENTO DOS TÍTULOS NEGOCIADOS", "DOC-1", "DOC-2",
                                 "1.053,00", "1.543,00", "1.553,00", "Acordo feito em Goiânia"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The report works from rows stored under this machine's gsNumeroHD, one for each of the two
    // titles.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioDiversos WHERE NumeroHD = ?", {gsNumeroHD}), 2);

    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão desta negociação ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnExcluir);
    // Deletion gives each title back the status it had before, 3 for the overdue one and 5 for the
    // other, and removes the links in TituloUnificado.
    EXPECT_EQ(situacao(1), 3);
    EXPECT_EQ(situacao(2), 5);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TituloUnificado"), 0);
    EXPECT_TRUE(f.txtNumero->text().isEmpty());
    EXPECT_TRUE(f.btnGravar->isEnabled());
}

TEST_F(RenegociarTela, SemTitulosMarcadosRecusaEContaSemParcelasTambem)
{
    frmRenegociar& f = abrir();
    escolherCliente(f);
    ui::teste::clicar(f.btnAtualizarTitulos);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCondicoes, QStringLiteral("Boleto 30/60/90")));
    // Nothing is marked yet. No message is queued, because the refusal comes in the status bar
    // before any confirmation is asked.
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Não foram informados os titulos negociados."));
    // A condition that splits into nothing replaces nothing.
    executar("UPDATE CondicaoPagamento SET QuantidadeParcelas = 0 WHERE CondicaoPagamentoID = 40");
    // Row 1 is title 2, the one whose status is checked below. The condition was changed in the
    // table after being chosen in the combo, so the save has to notice the new count of 0.
    ui::teste::clicarCelula(f.grdTitAberto, 1, 2, true);
    // The messages come in this order: the user confirms first, and generation then finds no
    // installments and refuses.
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração da(s) Parcela(s) ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("A condição de pagamento escolhida não gera parcelas."));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(situacao(2), 5);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TituloUnificado"), 0);
    EXPECT_TRUE(f.btnGravar->isEnabled());
}

TEST_F(RenegociarTela, ListaCarregaEParcelaPagaImpedeAExclusao)
{
    // The main window opens both dialogs by name, so they have to be registered before its buttons
    // are clicked.
    ui::registrarJanelaComo<frmRenegociarConsultar>(QStringLiteral("frmRenegociarConsultar"));
    ui::registrarJanelaComo<frmRenegociarParcela>(QStringLiteral("frmRenegociarParcela"));
    // The renegotiation is stored by calling the generation routine directly, so the window under
    // test has to load it from the database. No charges are given, and the total stays at 1500.
    contas::DadosRenegociacao d;
    d.centroCustoId = 1;
    d.tipoLancamentoId = 1;
    d.condicaoPagamentoId = 40;
    d.pessoaId = kCliente;
    d.data = dia(10, 3);
    d.dataBase = dia(10, 3);
    d.titulos = {1, 2};
    d.totais = {1500, 0, 0, 1500};
    long n = 0;
    ASSERT_TRUE(contas::gerarRenegociacao(d, 1, &n).ok);
    // Settling one installment of the three is enough to block deletion; the dialog further down
    // shows status 6 as "Baixado".
    executar("UPDATE Lancamento SET SituacaoID = 6 WHERE NumeroDocumento = 'REN00001-1'");
    frmRenegociar& f = abrir();
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& c = static_cast<frmRenegociarConsultar&>(d);
            ui::teste::mostrar(&c);
            // The list opens with a period that starts 15 days before the working date: 10 March
            // back to 23 February.
            EXPECT_EQ(c.txtDataInicial->text(), QStringLiteral("23/02/2015"));
            EXPECT_EQ(c.grdVenda->linhas(), 2);
            EXPECT_EQ(c.grdVenda->textoMatriz(1, 2), QStringLiteral(" COMÉRCIO SÃO PAULO LTDA"));
            EXPECT_EQ(c.grdVenda->textoMatriz(1, 4), QStringLiteral("1.500,00"));
            // Clicking the row chooses the renegotiation, and its number 1 then appears in the
            // main window.
            ui::teste::clicarCelula(c.grdVenda, 1, 2, true);
            return 0;
        },
        QStringLiteral("frmRenegociarConsultar"));
    ui::teste::clicar(f.btnBinoculoNumero);
    EXPECT_EQ(f.txtNumero->text(), QStringLiteral("1"));
    EXPECT_EQ(f.pessoa.cmbCliente->texto(), QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_EQ(f.grdTitAberto->linhas(), 3);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled()); // an installment is settled
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& p = static_cast<frmRenegociarParcela&>(d);
            ui::teste::mostrar(&p);
            // A heading and three installments. Each is 1500 / 3 = 500, and the count is shown
            // padded to four digits.
            EXPECT_EQ(p.grdTitGerado->linhas(), 4);
            EXPECT_EQ(p.grdTitGerado->textoMatriz(1, 2), QStringLiteral("REN00001-1"));
            EXPECT_EQ(p.grdTitGerado->textoMatriz(1, 6), QStringLiteral("Baixado"));
            EXPECT_EQ(p.grdTitGerado->textoMatriz(3, 4), QStringLiteral("500,00"));
            EXPECT_EQ(p.panTotalTitulos->text(), QStringLiteral("0003"));
            return 0;
        },
        QStringLiteral("frmRenegociarParcela"));
    ui::teste::clicar(f.btnBuscarGerados);
    // "&Sair" of the list hands back nothing: the loaded renegotiation stays.
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& c = static_cast<frmRenegociarConsultar&>(d);
            ui::teste::mostrar(&c);
            ui::teste::clicar(c.btnSair);
            return 0;
        },
        QStringLiteral("frmRenegociarConsultar"));
    ui::teste::clicar(f.btnBinoculoNumero);
    EXPECT_EQ(f.txtNumero->text(), QStringLiteral("1"));
}

TEST_F(RenegociarTela, NegociarDoGerenciadorESairRefazALista)
{
    // The manager opens the renegotiation by its registered name, as a modal window.
    ui::registrarJanelaComo<frmRenegociar>(QStringLiteral("frmRenegociar"));
    gsParametro1 = QStringLiteral("Receber");
    auto& gerenciador = ui::formulario<frmGerenciadorContas>();
    ui::teste::mostrar(&gerenciador);
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& f = static_cast<frmRenegociar&>(d);
            ui::teste::mostrar(&f);
            EXPECT_EQ(glTelaID, 161);
            // The title is written while the manager is waiting behind the modal window, so the
            // list it already holds cannot contain it.
            titulo(9, 1, 90, dia(25, 3)); // what another screen wrote meanwhile
            ui::teste::clicar(f.btnSair);
            return 0;
        },
        QStringLiteral("frmRenegociar"));
    ui::teste::clicar(gerenciador.btnRenegociar);
    // Title 9 can be in the first row only if the manager read its list again after the window
    // closed.
    EXPECT_EQ(gerenciador.grdConta->textoMatriz(1, 0), QStringLiteral("9"));
}

} // namespace
