// The cheque window driven as a user would: the cheque that paid a settlement recorded from
// the settlement screen and tied to it, a third party's cheque refused for its document, the
// warning on leaving with more tied than the cheque is worth, and the delete that unties.
#include "treasury/telas/tests/apoio_telas.h"

#include "common/globais.h"
#include "common/parametros_janela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "receivables/telas/frmCBLan.h"
#include "receivables/telas/registro_janelas_contas.h"
#include "schema/fixture/exemplos_teste.h"
#include "treasury/controle_cheque.h"
#include "treasury/telas/frmChequ.h"
#include "treasury/telas/frmPCheque.h"
#include "treasury/telas/rpt_mov_chq.h"
#include "treasury/telas/registro_janelas_tesouraria.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace tesouraria;

// A namespace-scope constant whose initialiser registers the screens of both modules before the
// tests run. The comma expression throws away the call's result and leaves true as the value.
const bool telasConhecidasCheque = (ui::registrarSomenteTelas([] {
                                        gfRegistrarJanelasContas();
                                        gfRegistrarJanelasTesouraria();
                                    }),
                                    true);

constexpr long kClienteCheque = 100;

// Gives each cheque test the same small world: one cash box, one client and one open title of 100.
// The helpers then either open the cheque window or write settlements directly, so a test can
// start from the screen or from stored data.
class TelasCheque : public tesouraria::teste::TesteTelaTesouraria {
protected:
    void SetUp() override
    {
        TesteTelaTesouraria::SetUp();
        // The work date is pinned, so the dates proposed and compared do not depend on the day the
        // tests run.
        gdtDataTrabalho = QDate(2015, 3, 10);
        // The shipped boxes go first, leaving box 2 as the only one. The settlements below name it
        // by ID and the settlement screen by description.
        executar("DELETE FROM ContaCaixa");
        executar("INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
                 "SaldoInicial, Desativada) VALUES (2, 'Caixa São Paulo', 7, 7, '2014-12-31', 0, 0)");
        // The person comes before the title, whose PessoaID is written as a literal 100 and must
        // stay equal to kClienteCheque.
        schema::teste::inserirPessoa(conexao(), {.id = kClienteCheque,
                                                 .nome = QStringLiteral("Comércio São Paulo Ltda"),
                                                 .cpfCnpj = QStringLiteral("11222333000181"),
                                                 .classes = {1}});
        executar("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, PessoaID, PlanoContaID, "
                 "TipoLancamentoID, NumeroDocumento, Descricao, DataEmissao, DataVencimento, ValorOriginal, "
                 "ValorOriginalSaldo, UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, 5, 100, 1, 1, 'DOC-1', "
                 "'Título 1', '2015-03-01', '2015-03-20', 100, 100, 7, 1)");
    }
    void TearDown() override
    {
        // Window registrations outlive a single test, so they are taken out here; otherwise the
        // frmChequ registered by one test would still be there for the next.
        for (const QString& nome : ui::janelasRegistradas()) ui::removerRegistroJanela(nome);
        TesteTelaTesouraria::TearDown();
    }
    // The bank data every cheque needs.
    static void dadosBancarios(frmChequ& c)
    {
        c.txtBanco->setText(QStringLiteral("341"));
        c.txtAgencia->setText(QStringLiteral("0912"));
        c.txtConta->setText(QStringLiteral("45678"));
        // A number handed over by the settlement screen is kept; only an empty field gets one.
        if (c.txtCheque->text().isEmpty()) c.txtCheque->setText(QStringLiteral("850012"));
    }
    // Opens the window the way the cheque list does, but does not show it; callers do that. By
    // default it is a received cheque, and 0 stands for a new one.
    frmChequ& daLista(bool recebido = true, long cheque = 0)
    {
        auto& f = ui::formulario<frmChequ>();
        f.abrirDaLista(recebido, cheque, 1);
        return f;
    }
    // A settlement of title 1 by cheque into the cash box, written through the settlement routine.
    long baixaEmCheque(double valor)
    {
        contas::DadosBaixa b;
        b.lancamentoId = 1;
        b.contaCaixaId = 2;
        b.tipoLancamentoId = 6;
        b.numeroDocumento = QStringLiteral("850012");
        b.dataBaixa = QDate(2015, 3, 10);
        b.valor = valor;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns long.
        EXPECT_EQ(contas::inserirLinhaBaixa(b, 1, nullptr), 0);
        // The new settlement is taken to be the one with the highest ID, so this must run right
        // after the insert.
        return numero("SELECT MAX(LancamentoBaixasID) FROM LancamentoBaixas");
    }
};

TEST_F(TelasCheque, ChequeDaBaixaEGravadoELigadoABaixa)
{
    // The settlement screen asks for the cheque window by name, so the form is registered before
    // the settlement starts. TearDown removes it again.
    ui::registrarJanela<frmChequ>();
    // The direction travels in a global, so it must be set before the form is created and shown.
    gsParametro1 = QStringLiteral("Receber");
    auto& f = ui::formulario<frmCBLan>();
    ui::teste::mostrar(&f);
    f.txtNumero->setText(QStringLiteral("1"));
    ui::teste::clicar(f.bntRaioNumero);
    // The option decides what the account combo offers, so it is clicked before the cash box is
    // picked.
    ui::teste::clicar(f.optConta->opcao(0));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Caixa São Paulo")));
    // Two days before the work date on purpose: the cheque window must propose this date and not
    // 10/03/2015 for both issue and due date.
    f.txtDataBaixa->definirTexto(QStringLiteral("08/03/2015"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipo, QStringLiteral("Cheque")));
    f.txtDocumentoPagante->setText(QStringLiteral("850012"));
    f.txtValorBaixa->setText(QStringLiteral("100,00"));
    f.txtDescricao->setText(QStringLiteral("Recebido em Goiânia"));
    // The answer and the modal's script are queued before the settle button is clicked, because
    // that one click runs through the question, the cheque window and the final writing before it
    // returns.
    roteiro().esperarMensagem(QStringLiteral("Confirma a baixa deste lançamento?"), ui::Resposta::Sim);
    roteiro().esperarModal(
        [this](QDialog& d) {
            // The cast is not checked at run time; it relies on the expected window name given at
            // the end of this call.
            auto& c = static_cast<frmChequ&>(d);
            ui::teste::mostrar(&c);
            EXPECT_EQ(c.windowTitle(), QStringLiteral("Controle de Cheques - Recebidos"));
            EXPECT_EQ(c.lblPessoa->text(), QStringLiteral("Cliente"));
            // The person comes from the settlement and cannot be changed here, and the frame for
            // tying titles stays hidden because the caller does the tying.
            EXPECT_FALSE(c.cmbCliente->isEnabled());
            EXPECT_TRUE(c.fraLancamentos->isHidden());
            EXPECT_EQ(c.txtValorCheque->texto(), QStringLiteral("100,00"));
            EXPECT_EQ(c.txtDataEmissao->texto(), QStringLiteral("08/03/2015"));
            EXPECT_EQ(c.txtVencimento->texto(), QStringLiteral("08/03/2015"));
            EXPECT_EQ(c.txtCheque->text(), QStringLiteral("850012"));
            // The client's own cheque carries the client as issuer.
            EXPECT_EQ(c.txtEmitente->text(), QStringLiteral("Comércio São Paulo Ltda"));
            EXPECT_FALSE(c.txtEmitente->isEnabled());
            dadosBancarios(c);
            // Queued inside the modal's script, just ahead of the click that raises the question.
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
            ui::teste::clicar(c.btnGravar);
            return 0;
        },
        QStringLiteral("frmChequ"));
    ui::teste::clicar(f.btnBaixar);
    const long cheque = numero("SELECT MAX(ControleChequeID) FROM ControleCheque");
    ASSERT_GT(cheque, 0);
    EXPECT_EQ(numero("SELECT ControleChequeID FROM LancamentoBaixas WHERE LancamentoID = 1"), cheque);
    // One query checks the whole stored row: direction, person, amount, bank, the issuer copied
    // from the client with the document in bare digits, and no clearing date yet.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque WHERE TipoControleCheque = 1 AND PessoaID = 100 AND "
                     "TipoCheque = 0 AND ValorCheque = 100 AND NumeroBanco = '341' AND CnpjCpf = '11222333000181' AND "
                     "Emitente = 'Comércio São Paulo Ltda' AND DataCompensacao IS NULL"),
              1);
    // The global must be back at zero after the settlement, so that a later screen does not take
    // it for its own parameter.
    EXPECT_EQ(glParametro2, 0);
}

TEST_F(TelasCheque, SairSemGravarNaoLigaNada)
{
    // A settlement already stored without a cheque, to show that leaving the window does not touch
    // it.
    const long baixa = baixaEmCheque(100);
    gsParametro1 = QStringLiteral("Receber");
    auto& c = ui::formulario<frmChequ>();
    // The parameters and the settlement's data are handed over before the window is shown, in the
    // order a calling screen would use.
    comum::definirParametros({.glParametro2 = 0, .gsParametro2 = QStringLiteral("FINANCEIRO"), .permissaoChamador = 1});
    c.prepararChequeBaixa({.pessoaId = kClienteCheque,
                           .nomePessoa = QStringLiteral("Comércio São Paulo Ltda"),
                           .emissao = QDate(2015, 3, 10),
                           .vencimento = QDate(2015, 3, 10),
                           .valor = 100,
                           .numero = QStringLiteral("850012")});
    ui::teste::mostrar(&c);
    // A value is planted so that the zero expected after leaving proves the window clears the
    // global, and not merely that nobody had set it.
    glParametro2 = 77;
    ui::teste::clicar(c.btnSair);
    EXPECT_EQ(glParametro2, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque"), 0);
    // COALESCE lets a null and a zero both count as not tied.
    EXPECT_EQ(numero("SELECT COALESCE(ControleChequeID, 0) FROM LancamentoBaixas WHERE LancamentoBaixasID = ?",
                     {qlonglong(baixa)}),
              0);
}

TEST_F(TelasCheque, ChequeDeTerceiroComDozeDigitosERecusado)
{
    frmChequ& c = daLista();
    ui::teste::mostrar(&c);
    // The name is only what the user sees; the tag carries the person's ID. Both are set by hand
    // because the test does not go through the person search.
    c.cmbCliente->definirTexto(QStringLiteral("Comércio São Paulo Ltda"));
    c.cmbCliente->definirTag(kClienteCheque);
    // The second option makes it a third party's cheque, which opens the issuer fields for typing.
    ui::teste::clicar(c.optTipo->opcao(1));
    EXPECT_TRUE(c.txtEmitente->isEnabled());
    c.txtDataEmissao->definirTexto(QStringLiteral("10/03/2015"));
    c.txtValorCheque->setText(QStringLiteral("1234,56"));
    c.txtEmitente->setText(QStringLiteral("Goiânia Grãos S.A."));
    // Twelve digits fit neither a CPF, which has 11, nor a CNPJ, which has 14. The other fields
    // are filled in, so the document is the only ground for refusal.
    c.txtCnpjCpf->definirTexto(QStringLiteral("112223330001"));
    c.txtDI->setText(QStringLiteral("1234567"));
    c.txtTelefone->setText(QStringLiteral("6232221100"));
    c.txtVencimento->definirTexto(QStringLiteral("10/04/2015"));
    dadosBancarios(c);
    // No confirmation is queued: the refusal must come before the question is asked.
    ui::teste::clicar(c.btnGravar);
    EXPECT_EQ(rodape(), ksCnpjCpfInvalido);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque"), 0);
    // With a valid CNPJ the cheque is stored, the amount to the cent; a second save updates it.
    c.txtCnpjCpf->definirTexto(QStringLiteral("11444777000161"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
    ui::teste::clicar(c.btnGravar);
    // The positive ID tells that the window now holds a stored cheque. Later saves and the button
    // for finding titles depend on it. The footer is printed on failure because it holds the
    // reason.
    ASSERT_GT(c.chequeAtual(), 0) << rodape().toStdString();
    EXPECT_TRUE(c.btnBuscarTitulos->isEnabled());
    c.txtObservacao->setText(QStringLiteral("Depositar em São Paulo"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
    ui::teste::clicar(c.btnGravar);
    // The document typed here is stored with its punctuation, whereas the client's own cheque in
    // the first test keeps the bare digits of the person's record. A search by document has to
    // allow for both forms.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque WHERE ValorCheque = 1234.56 AND TipoCheque = 1 AND "
                     "Observacao = 'Depositar em São Paulo' AND CnpjCpf = '11.444.777/0001-61'"),
              1);
    // The window is still open at this point, so the test unloads it itself.
    c.descarregar();
}

// Covers ties that go beyond the cheque's worth: 900 and 600 are tied to a cheque of 900, the
// warning is answered with No, one tie is removed from the grid and then the whole cheque is
// deleted.
TEST_F(TelasCheque, LigadasAcimaDoValorAvisamAoSairEExcluirDesliga)
{
    Cheque novo;
    novo.pessoaId = kClienteCheque;
    novo.emissao = novo.vencimento = QDate(2015, 3, 10);
    novo.valor = 900;
    novo.banco = QStringLiteral("341");
    // Saving also fills in novo.id, which the ties below need, so it must succeed before the test
    // can go on.
    ASSERT_TRUE(gfGravarCheque(novo, 1).ok);
    // Both settlements belong to the same title of 100. Their amounts matter only for the sum: 900
    // + 600 = 1500, above the cheque's 900.
    const long b1 = baixaEmCheque(900), b2 = baixaEmCheque(600);
    ASSERT_TRUE(gfVincularBaixaAoCheque(b1, novo.id, 1).ok);
    ASSERT_TRUE(gfVincularBaixaAoCheque(b2, novo.id, 1).ok);
    frmChequ& c = daLista(true, novo.id);
    ui::teste::mostrar(&c);
    // The grid counts its heading row, so two tied settlements give 3.
    EXPECT_EQ(c.grdLancamento->linhas(), 3);
    EXPECT_EQ(c.grdLancamento->textoMatriz(1, 1), QStringLiteral("COMÉRCIO SÃO PAULO LTDA"));
    EXPECT_EQ(c.panValorVinculado->text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(c.txtValorCheque->texto(), QStringLiteral("900,00"));
    roteiro()
        .esperarMensagem(QStringLiteral("Valor total dos lançamentos esta maior que o valor do cheque. Deseja "
                                        "continuar?"),
                         ui::Resposta::Nao)
        .comIcone(ui::Icone::Exclamacao);
    ui::teste::clicar(c.btnSair);
    // The No must keep the window open; the steps below go on working in it.
    ASSERT_TRUE(c.isVisible());
    // Untying one from the grid leaves the other.
    ui::teste::clicarCelula(c.grdLancamento, 2, 1);
    EXPECT_TRUE(c.btnExcluirTitulo->isEnabled());
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim);
    ui::teste::clicar(c.btnExcluirTitulo);
    EXPECT_EQ(c.grdLancamento->linhas(), 2);
    // Removing the second row takes 600 from 1500 and leaves 900, which no longer exceeds the
    // cheque.
    EXPECT_EQ(c.panValorVinculado->text(), QStringLiteral("900,00"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim);
    ui::teste::clicar(c.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque"), 0);
    // The settlements survive the delete; only their reference to the cheque is emptied.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE ControleChequeID IS NOT NULL"), 0);
    EXPECT_EQ(c.panValorVinculado->text(), QStringLiteral("0,00"));
    c.descarregar();
}

} // namespace

namespace {

using namespace tesouraria;

// Adds the cheque list to the fixture above, reusing its client, title and settlement helper.
// Cheques are stored through the saving routine and not by raw SQL, so the list reads rows like
// those the program writes.
class ListaCheques : public TelasCheque {
protected:
    // Without a third argument the clearing date is a null QDate, which stores the cheque as not
    // cleared.
    long chequeEm(const QDate& vencimento, double valor, const QDate& compensacao = {})
    {
        Cheque c;
        c.pessoaId = kClienteCheque;
        c.emissao = QDate(2015, 3, 1);
        c.vencimento = vencimento;
        c.compensacao = compensacao;
        c.valor = valor;
        c.emitente = QStringLiteral("Comércio São Paulo Ltda");
        c.banco = QStringLiteral("341");
        c.numero = QStringLiteral("850012");
        EXPECT_TRUE(gfGravarCheque(c, 1).ok);
        return c.id;
    }
    frmPCheque& abrirLista()
    {
        auto& f = ui::formulario<frmPCheque>();
        ui::teste::mostrar(&f);
        return f;
    }
    // Types both ends and clicks the search button. Latin-1 is enough because the dates hold only
    // digits and slashes.
    static void periodo(frmPCheque& f, const char* de, const char* ate)
    {
        f.txtDataInicial->definirTexto(QLatin1String(de));
        f.txtDataFinal->definirTexto(QLatin1String(ate));
        ui::teste::clicar(f.btnRaioConta);
    }
    // The final dash makes pdftotext write to standard output, and -layout keeps the columns in
    // place. If the tool fails, the text comes back empty and the caller's checks report it.
    QString pdfParaTextoCheques(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(ListaCheques, ListaUmaVezCadaChequeEExcluiDesligando)
{
    // Three cheques for three reasons: the first pays two settlements of 125, the second is
    // already cleared, and the third is due one day after the period.
    const long ligado = chequeEm(QDate(2015, 3, 10), 250);
    chequeEm(QDate(2015, 3, 10), 70, QDate(2015, 3, 12));
    chequeEm(QDate(2015, 3, 11), 10);
    const long b1 = baixaEmCheque(125), b2 = baixaEmCheque(125);
    ASSERT_TRUE(gfVincularBaixaAoCheque(b1, ligado, 1).ok);
    ASSERT_TRUE(gfVincularBaixaAoCheque(b2, ligado, 1).ok);
    frmPCheque& f = abrirLista();
    periodo(f, "10/03/2015", "10/03/2015");
    // Heading plus two cheques. The first has two settlements tied to it and must still take a
    // single row.
    ASSERT_EQ(f.grdExtrato->linhas(), 3);
    EXPECT_EQ(f.grdExtrato->textoMatriz(1, 1), QStringLiteral("COMÉRCIO SÃO PAULO LTDA"));
    EXPECT_EQ(f.grdExtrato->textoMatriz(1, 2), QStringLiteral("341 "));
    EXPECT_EQ(f.grdExtrato->textoMatriz(1, 4), QStringLiteral("250,00"));
    EXPECT_EQ(f.grdExtrato->textoMatriz(1, 8), QStringLiteral(" P"));
    EXPECT_EQ(f.grdExtrato->textoMatriz(2, 7), QStringLiteral("12/03/2015"));
    EXPECT_TRUE(f.btnImprimir->isEnabled());
    // Deleting needs a chosen row, and none has been clicked yet.
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    // The filter drops the cleared cheque of 70, leaving the heading and the cheque of 250, which
    // is therefore row 1 for the click below.
    ui::teste::clicar(f.chkChequeNaoCompensado);
    EXPECT_EQ(f.grdExtrato->linhas(), 2);
    // Deleting the cheque that paid two settlements unties both.
    ui::teste::clicarCelula(f.grdExtrato, 1, 1);
    ASSERT_TRUE(f.btnExcluir->isEnabled());
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(f.grdExtrato->linhas(), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE ControleChequeID IS NOT NULL"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque WHERE ControleChequeID = ?", {qlonglong(ligado)}), 0);
}

TEST_F(ListaCheques, PeriodoInvertidoNaoPesquisa)
{
    chequeEm(QDate(2015, 3, 10), 250);
    frmPCheque& f = abrirLista();
    // With the ends swapped the range would include the stored cheque of 10/03, so a grid with
    // only its heading shows that no search was made.
    periodo(f, "11/03/2015", "10/03/2015");
    EXPECT_EQ(f.grdExtrato->linhas(), 1);
    EXPECT_FALSE(f.btnImprimir->isEnabled());
    EXPECT_FALSE(rodape().isEmpty());
}

TEST_F(ListaCheques, LancarAbreOChequeNovoComADirecaoDaLista)
{
    frmPCheque& f = abrirLista();
    // The third option turns the list to issued cheques, and the person's label changes with it.
    ui::teste::clicar(f.optTipoMovimento->opcao(2));
    EXPECT_EQ(f.lblPessoa->text(), QStringLiteral("Fornecedor"));
    // The new cheque window must take its direction from the list: the title, the label and an
    // editable person are checked, and an ID of 0 shows that nothing was loaded.
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& c = static_cast<frmChequ&>(d);
            EXPECT_EQ(c.windowTitle(), QStringLiteral("Controle de Cheques - Emitidos"));
            EXPECT_EQ(c.lblPessoa->text(), QStringLiteral("Fornecedor"));
            EXPECT_FALSE(c.fraLancamentos->isHidden());
            EXPECT_TRUE(c.cmbCliente->isEnabled());
            EXPECT_EQ(c.chequeAtual(), 0);
            return 0;
        },
        QStringLiteral("frmChequ"));
    ui::teste::clicar(f.btnLancar);
}

TEST_F(ListaCheques, RelatorioDeRecebidosSemFiltros)
{
    // Without pdftotext the report cannot be read back, so the test is skipped and not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "sem pdftotext";
    // The two amounts add up to exactly 2000,00, the total looked for in the report.
    chequeEm(QDate(2015, 3, 10), 1234.56);
    chequeEm(QDate(2015, 3, 20), 765.44);
    frmPCheque& f = abrirLista();
    periodo(f, "01/03/2015", "31/03/2015");
    // The folder is deleted when this object goes out of scope, so it has to live until the PDF
    // has been read.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("cheques.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, pdf);
    ui::teste::clicar(f.btnImprimir);
    const QString t = pdfParaTextoCheques(pdf);
    for (const char* esperado :
         {"RELATÓRIO DE MOVIMENTO DE CHEQUES RECEBIDOS", "Cliente: Todos", "Conta Corrente: Todas",
          "Vencimento: 01/03/2015 até 31/03/2015", "Nome/Razão Social do Emitente", "Comércio São Paulo Ltda",
          "1.234,56", "20/03/2015", "Total de Cheques", "2.000,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The heading lines are also checked directly: an empty account gives Todas with a trailing
    // blank, and false selects the suppliers' wording with the name in capitals.
    EXPECT_EQ(gfLinhaContaCheques(QString()), QStringLiteral("Conta Corrente: Todas "));
    EXPECT_EQ(gfLinhaPessoaCheques(false, QStringLiteral("Distribuidora Goiânia")),
              QStringLiteral("Fornecedores: DISTRIBUIDORA GOIÂNIA"));
}

} // namespace
