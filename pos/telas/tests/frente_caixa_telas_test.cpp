// The point of sale as the operator works it, against the printer simulator: a barcode read
// and the closing with its coupon, a closing left unfinished, the operator's validation in
// front of the removals, the stuck coupon and the cash opening; the readings with the return
// file shown in the program, a rate the printer already holds, and the sale on screen kept by
// the screen, not by a tag.
#include "common/globais.h"
#include "common/telas/tela.h"
#include "nfe/tests/apoio_nfe.h"
#include "platform/impressorafiscal/simulador.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "pos/fechamento_cupom.h"
#include "pos/leituras_impressora.h"
#include "pos/telas/frmAbert.h"
#include "pos/telas/frmFCaix.h"
#include "pos/telas/frmFeVeR.h"
#include "pos/telas/frmPAliq.h"
#include "pos/telas/frmRLX.h"
#include "pos/telas/frmRMFD.h"
#include "pos/telas/frmRetornoImpressora.h"
#include "pos/telas/registro_janelas_balcao.h"
#include "pos/tests/apoio_balcao.h"
#include "schema/fixture/janela_teste.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using ui::teste::clicar;
using ui::teste::substituirTexto;
using ui::teste::teclar;

namespace balcao::teste {
namespace {

// Gives each test a database scenario, a printer simulator and a scripted operator. Tests steer
// the operator through operadorConfirma and read validacoes to see how often he was asked.
class TelasFrenteCaixa : public schema::teste::TesteJanela, protected DadosBalcao {
protected:
    void SetUp() override
    {
        // The base comes first and the scenario is built on the environment; TearDown releases
        // them in the opposite order.
        TesteJanela::SetUp();
        ambiente = std::make_unique<nfe::teste::AmbienteNFe>();
        cenario = std::make_unique<nfe::teste::CenarioNFe>();
        montar(*cenario);
        glEstadoID = 1;
        executar(
            QStringLiteral("UPDATE Configuracao SET EstadoID = 1, UtilizarImpressoraFiscal = 1 WHERE ClienteID = 7"));
        executar(QStringLiteral("UPDATE Natureza SET FrenteCaixa = 1 WHERE NaturezaID = ?"), {qlonglong(natureza)});
        // Only the chair gets a rate of its own, 18 % in state 1. The table product is left
        // without one on purpose: the ICMS test needs both cases.
        executar(QStringLiteral("INSERT INTO ProdutoAliquota (ProdutoAliquotaID, ProdutoID, EstadoID, "
                                "UnidadeOperacionalID, AliquotaICMS) VALUES (1, ?, 1, 7, 18)"),
                 {qlonglong(cadeira)});
        // The windows are opened by type and by name in these tests, and the printer's return file
        // needs the viewer registered here.
        gfRegistrarJanelasBalcao();
        // Stands in for the operator's password dialog: it counts the request and answers through
        // the globals, as the callers expect the reply in gbRetorno.
        gfDefinirValidacaoUsuario([this] {
            ++validacoes;
            gbRetorno = operadorConfirma;
            glParametro1 = 1;
        });
    }
    void TearDown() override
    {
        gfDefinirValidacaoUsuario(nullptr);
        cenario.reset();
        ambiente.reset();
        TesteJanela::TearDown();
    }

    // The parameter is set before the window is created, as loading may read it; activation is
    // triggered by hand once the window is visible.
    frmFCaix& abrirCaixa()
    {
        glParametro1 = 1;
        frmFCaix& f = ui::formulario<frmFCaix>();
        ui::teste::mostrar(&f);
        f.ativar();
        return f;
    }
    // Starts a sale and reads the chair's barcode once. The quantity goes in first because Enter
    // on the barcode writes the line. The checks are EXPECT because a function that returns a
    // value cannot use ASSERT.
    long iniciarComCadeiras(frmFCaix& f, const QString& quantidade)
    {
        clicar(f.btnIniciar);
        const long venda = f.vendaAtual();
        EXPECT_GT(venda, 0);
        EXPECT_TRUE(f.txtProduto->isEnabled());
        EXPECT_FALSE(f.btnFechar->isEnabled());
        substituirTexto(f.txtQuantidade, quantidade);
        substituirTexto(f.txtProduto, QStringLiteral("7891234567895"));
        teclar(f.txtProduto, Qt::Key_Return);
        return venda;
    }
    // The statement must have exactly one placeholder, for the sale's id.
    long contar(const QString& sql, long venda) { return numero(sql, {qlonglong(venda)}); }

    std::unique_ptr<nfe::teste::AmbienteNFe> ambiente;
    std::unique_ptr<nfe::teste::CenarioNFe> cenario;
    // Records the commands it receives, and can be told to answer with an error code.
    impressorafiscal::SimuladorImpressoraFiscal ecf;
    int validacoes = 0;
    bool operadorConfirma = true;
};

TEST_F(TelasFrenteCaixa, CodigoDeBarrasViraLinhaEFechamentoImprimeOCupom)
{
    frmFCaix& f = abrirCaixa();
    EXPECT_TRUE(f.lblProduto->text().startsWith(QStringLiteral("Prezado Cliente\n")));
    const long venda = iniciarComCadeiras(f, QStringLiteral("2"));
    EXPECT_EQ(f.lblProduto->text(), QStringLiteral("Cadeira de São Paulo"));
    // Row 0 is the heading, so two rows mean one item.
    ASSERT_EQ(f.grdProduto->linhas(), 2);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 2), QStringLiteral("50,00"));
    // 2 chairs at 50,00 give 100,00, and 18 % of that is the 18,00 of ICMS checked below.
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 4), QStringLiteral("100,00"));
    EXPECT_EQ(f.lblTotalGeral[0]->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.lblTotalICMS[0]->text(), QStringLiteral("18,00"));
    // The quantity goes back to 1 after each item, so the next barcode sells a single unit unless
    // told otherwise.
    EXPECT_EQ(f.txtQuantidade->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.btnFechar->isEnabled());

    // An unknown barcode writes nothing.
    substituirTexto(f.txtProduto, QStringLiteral("7890000000000"));
    teclar(f.txtProduto, Qt::Key_Return);
    EXPECT_EQ(f.lblProduto->text(), QStringLiteral("Produto não encontrado"));
    EXPECT_EQ(f.grdProduto->linhas(), 2);

    // The dialog's script is queued before the click that opens it, because the click does not
    // return until the dialog is done.
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& r = dynamic_cast<frmFeVeR&>(d);
            ui::teste::mostrar(&r);
            EXPECT_EQ(r.panTotal->text(), QStringLiteral("100,00"));
            substituirTexto(r.txtRecebido, QStringLiteral("80,00"));
            clicar(r.btnEncerrar); // short of the total: refused, still open
            EXPECT_TRUE(janela.rodape.contains(kValoresPagamentoMenores));
            substituirTexto(r.txtRecebido, QStringLiteral("150,00"));
            // 150,00 received for 100,00 leaves 50,00 of change. The message is queued ahead of
            // the click for the same reason as the dialog.
            roteiro().esperarMensagem(QStringLiteral("Valor do Troco: 50,00")).comTitulo(gsUsuario);
            clicar(r.btnEncerrar);
            return 0;
        },
        QStringLiteral("frmFeVeR"));
    // Leaves just the closing's own commands to compare.
    ecf.limparRegistro();
    clicar(f.btnFechar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Cupom fiscal impresso."));
    // The order of the commands matters as much as their content. The 18 % rate travels as "1800",
    // the quantity with three decimals, and the payment is the 150,00 handed over, not the sale's
    // 100,00.
    EXPECT_EQ(ecf.registro(),
              QStringList({R"(AbreCupom(""))",
                           QStringLiteral(R"(VendeItem("%1", "Cadeira de São Paulo         ", "1800", "F", "2,000", )"
                                          R"("2", "50,00", "%", "00,00"))")
                               .arg(cadeira),
                           R"(IniciaFechamentoCupom("A", "%", "00,00"))",
                           R"(EfetuaFormaPagamento("Dinheiro       ", "150,00"))",
                           R"(TerminaFechamentoCupom("Obrigado, volte sempre..."))"}));
    // Closed for good, its cash title settled; the screen free for the next sale.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?"), venda), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND SituacaoID = 6"), venda),
              1);
    EXPECT_EQ(f.vendaAtual(), 0);
    EXPECT_TRUE(f.btnIniciar->isEnabled());
    // Leaving asks the operator; a closed sale stays.
    f.close();
    // A single request in the whole test: neither selling nor closing asked for the operator,
    // leaving did.
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?"), venda), 1);
}

// On the company's default settings the ICMS comes from the state's table, as the sale form and
// the express sale take it: a table with no row of the product's own sells at São Paulo's 18 %,
// and the line carries its tax situation and total as every other sale's. When the company takes
// rates from the product, one without its row is refused naming it and what to register.
TEST_F(TelasFrenteCaixa, ICMSDoEstadoComoNaVendaEFaltaDaAliquotaNomeiaOProduto)
{
    frmFCaix& f = abrirCaixa();
    clicar(f.btnIniciar);
    const long venda = f.vendaAtual();
    ASSERT_GT(venda, 0);
    substituirTexto(f.txtQuantidade, QStringLiteral("2"));
    substituirTexto(f.txtProduto, QStringLiteral("7896541230012"));
    teclar(f.txtProduto, Qt::Key_Return);
    EXPECT_EQ(roteiro().pendentes(), 0);
    ASSERT_EQ(f.grdProduto->linhas(), 2);
    // 2 tables come to 60,00, and 18 % of it is 10,80.
    EXPECT_EQ(f.lblTotalGeral[0]->text(), QStringLiteral("60,00"));
    EXPECT_EQ(f.lblTotalICMS[0]->text(), QStringLiteral("10,80"));
    // Read from the stored line, so the rate, the tax situation and the total are checked in the
    // database and not just on screen.
    EXPECT_EQ(texto(QStringLiteral("SELECT ValorAliquotaICMS || ' ' || ICMSSituacaoTributaria || ' ' || ValorTotal "
                                   "FROM TransacaoProduto WHERE TransacaoID = ?"),
                    {qlonglong(venda)}),
              QStringLiteral("18.0 000 60.0"));

    // Changed with the sale still open: the very next item has to follow the new setting.
    executar(QStringLiteral("UPDATE Configuracao SET AliquotaICMSProduto = 1 WHERE ClienteID = 7"));
    roteiro()
        .esperarMensagem(QStringLiteral("O produto \"MES-1 - Mesa de jantar Goiânia\" não tem alíquota do ICMS para "
                                        "SP: cadastre-a em \"Montar tabela Origem/Destino\" no cadastro do produto."))
        .comIcone(ui::Icone::Informacao);
    substituirTexto(f.txtProduto, QStringLiteral("7896541230012"));
    teclar(f.txtProduto, Qt::Key_Return);
    EXPECT_EQ(roteiro().pendentes(), 0);
    // The refused table left no second line behind.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), venda), 1);
    // The chair has its row: 18 % of the product's table.
    substituirTexto(f.txtProduto, QStringLiteral("7891234567895"));
    teclar(f.txtProduto, Qt::Key_Return);
    // One chair adds 18 % of 50,00, that is 9,00, to the 10,80 already there.
    EXPECT_EQ(f.lblTotalICMS[0]->text(), QStringLiteral("19,80"));
}

TEST_F(TelasFrenteCaixa, FechamentoNaoConcluidoRemoveAVenda)
{
    frmFCaix& f = abrirCaixa();
    const long venda = iniciarComCadeiras(f, QStringLiteral("1"));
    // The printer is off: the coupon fails, the dialog stays, the operator leaves it.
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& r = dynamic_cast<frmFeVeR&>(d);
            ui::teste::mostrar(&r);
            // Exactly the price of the one chair, so the amount is accepted and the printer is
            // what stops the closing.
            substituirTexto(r.txtRecebido, QStringLiteral("50,00"));
            ecf.programarCodigo(impressorafiscal::kImpressoraDesligada);
            // Two messages in this order: the printer's own reason, then the notice that the
            // coupon was not printed.
            roteiro().esperarMensagemContendo(QStringLiteral("Impressora desligada"));
            roteiro().esperarMensagemContendo(kCupomNaoImpresso);
            clicar(r.btnEncerrar);
            // gbRetorno tells the caller that the closing did not finish, and the receivable must
            // not survive the failed coupon.
            EXPECT_FALSE(gbRetorno);
            EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), venda), 0);
            r.close();
            return 0;
        },
        QStringLiteral("frmFeVeR"));
    clicar(f.btnFechar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    // Leaving the dialog unfinished takes the sale with it: header, items and receivables.
    for (const char* tabela : {"Transacao", "TransacaoProduto", "Lancamento"})
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TransacaoID = ?").arg(tabela), venda), 0)
            << tabela;
}

TEST_F(TelasFrenteCaixa, RemocoesECupomPresoPedemOOperador)
{
    frmFCaix& f = abrirCaixa();
    const long venda = iniciarComCadeiras(f, QStringLiteral("1"));
    operadorConfirma = false;
    // Both buttons have to ask before acting. With the operator refusing, two requests are
    // counted, no command reaches the printer and the item stays.
    clicar(f.btnExcluirVenda);
    clicar(f.btnCancelarCupom);
    EXPECT_EQ(validacoes, 2);
    EXPECT_TRUE(ecf.comandos().isEmpty());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), venda), 1);
    // Leaving refused: the screen and the sale stay.
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.vendaAtual(), venda);

    operadorConfirma = true;
    clicar(f.btnCancelarCupom);
    // The whole log is compared, so this also shows that the earlier refusal sent nothing.
    EXPECT_EQ(ecf.registro(), QStringList{"CancelaCupom()"});
    clicar(f.btnExcluirVenda);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?"), venda), 0);
    EXPECT_EQ(f.vendaAtual(), 0);
}

// The sale on screen and the product read are the screen's own: lblEmpresa and lblProduto
// only show them, and a stale tag there moves no line to another sale and removes no other.
TEST_F(TelasFrenteCaixa, VendaEProdutoLidoChegamAGravacaoPeloModelo)
{
    frmFCaix& f = abrirCaixa();
    const long venda = iniciarComCadeiras(f, QStringLiteral("1"));
    // The tags start out right; the rest of the test makes them wrong and expects the window not
    // to notice.
    EXPECT_EQ(ui::tag(f.lblEmpresa), QString::number(venda));
    EXPECT_EQ(ui::tag(f.lblProduto), QString::number(cadeira));

    // An id away from the current sale's, so a line written to the wrong sale would show up in the
    // count for it.
    const long outra = venda + 1000;
    ui::definirTag(f.lblEmpresa, outra);
    substituirTexto(f.txtQuantidade, QStringLiteral("2"));
    substituirTexto(f.txtProduto, QStringLiteral("7891234567895"));
    teclar(f.txtProduto, Qt::Key_Return);
    // 1 chair from the start plus 2 now. Summing the quantities holds whether they share a line or
    // not.
    EXPECT_EQ(contar(QStringLiteral("SELECT SUM(Quantidade) FROM TransacaoProduto WHERE TransacaoID = ?"), venda), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), outra), 0);
    EXPECT_EQ(f.lblTotalGeral[0]->text(), QStringLiteral("150,00"));
    // The write has put the right number back on the tag, which is why it is spoiled again before
    // the removal.
    EXPECT_EQ(ui::tag(f.lblEmpresa), QString::number(venda));

    ui::definirTag(f.lblEmpresa, outra);
    clicar(f.btnExcluirVenda);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?"), venda), 0);
    EXPECT_EQ(f.vendaAtual(), 0);
    // Converted to a number so that an empty tag and a "0" both pass as no sale.
    EXPECT_EQ(ui::tag(f.lblEmpresa).toLong(), 0);
}

TEST_F(TelasFrenteCaixa, CupomPresoPedeAdministradorQuandoConfigurado)
{
    configurar(true);
    executar(QStringLiteral("UPDATE ConfiguracaoVendaRapida SET SolicitarSenha = 1 WHERE UnidadeOperacionalID = 7"));
    // An UPDATE that matches no row raises no error; without this check the test could run with
    // the setting off.
    ASSERT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ConfiguracaoVendaRapida WHERE SolicitarSenha <> 0")), 1);
    frmFCaix& f = abrirCaixa();
    // Refused first, then allowed, on the same window: the printer's log must be empty after the
    // first round and hold one command after the second.
    for (bool liberado : {false, true}) {
        roteiro().esperarModal(
            [liberado](QDialog&) {
                gbRetorno = liberado;
                return 0;
            },
            QStringLiteral("frmLibAdm"));
        clicar(f.btnCancelarCupom);
        EXPECT_EQ(roteiro().pendentes(), 0);
        EXPECT_EQ(ecf.registro(), liberado ? QStringList{"CancelaCupom()"} : QStringList{});
    }
    // The administrator's dialog does not replace the operator's validation, which is requested in
    // both rounds.
    EXPECT_EQ(validacoes, 2);
}

TEST_F(TelasFrenteCaixa, AberturaDeCaixaSoComOperadorValidado)
{
    auto& a = ui::formulario<frmAbert>();
    ui::teste::mostrar(&a);
    operadorConfirma = false;
    clicar(a.btnGravar); // no modal: the script fails on one
    EXPECT_EQ(validacoes, 1);
    operadorConfirma = true;
    // With the operator confirmed, the opening leads on to the point of sale, which is closed at
    // once here.
    roteiro().esperarModal([](QDialog&) { return 0; }, QStringLiteral("frmFCaix"));
    clicar(a.btnGravar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    // Sair unloads the window, which is gone once the click's events have run.
    QPointer<frmAbert> aberta(&a);
    clicar(a.btnSair);
    EXPECT_TRUE(aberta.isNull());
}

TEST_F(TelasFrenteCaixa, AliquotaJaProgramadaEhRecusada)
{
    // Four digits with two decimals: "1800" is 18 %, "0700" is 7 %.
    ecf.definirAliquotas({"1800", "1200", "0700"});
    auto& p = ui::formulario<frmPAliq>();
    ui::teste::mostrar(&p);
    // The printer keeps a rate for good in four digits: one below zero or of 100 % never reaches it.
    const struct {
        const char *digitado, *mensagem;
    } recusadas[] = {{"-7", "O campo \"Alíquota de ICMS à ser programada\" não pode ser negativo."},
                     {"100", "O campo \"Alíquota de ICMS à ser programada\" deve ser menor que 100."},
                     {"99,999", "O campo \"Alíquota de ICMS à ser programada\" deve ser menor que 100."}};
    // 99,999 is below 100 but becomes 100,00 at two decimals, so it has to be refused like 100
    // itself.
    for (const auto& r : recusadas) {
        substituirTexto(p.txtAliquota, QString::fromUtf8(r.digitado));
        clicar(p.btnGravar);
        EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(r.mensagem)) << r.digitado;
    }
    // These are turned down before the printer is even asked for its rates.
    EXPECT_TRUE(ecf.registro().isEmpty());
    // 7 becomes "0700", which the simulator already holds: the rates are read, and neither the
    // question nor the programming follows.
    substituirTexto(p.txtAliquota, QStringLiteral("7"));
    clicar(p.btnGravar);
    EXPECT_TRUE(janela.rodape.contains(kAliquotaJaProgramada));
    EXPECT_EQ(ecf.registro(), QStringList{"RetornoAliquotas()"});
    substituirTexto(p.txtAliquota, QStringLiteral("4"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a programação ?"), ui::Resposta::Sim);
    clicar(p.btnGravar);
    // Just the last command is compared, because the log still holds the reading made for the
    // refused rate.
    EXPECT_EQ(ecf.registro().last(), QStringLiteral(R"(ProgramaAliquota("0400", "0"))"));
    EXPECT_TRUE(p.txtAliquota->text().isEmpty());
}

TEST_F(TelasFrenteCaixa, LeituraXPelaSerialMostraORetornoNoPrograma)
{
    // Receives the return file and is deleted with its contents when the test ends, so each run
    // starts without an old one.
    QTemporaryDir pasta;
    ecf.definirPastaRetorno(pasta.path());
    auto& l = ui::formulario<frmRLX>();
    ui::teste::mostrar(&l);
    // The second type goes to a file, so the export button takes the place of the print button.
    l.optTipo->marcar(2);
    EXPECT_TRUE(l.btnExportar->isVisible());
    EXPECT_FALSE(l.btnImprimir->isVisible());
    // A reading the printer refused opens nothing.
    ecf.programarCodigo(impressorafiscal::kErroComunicacao);
    roteiro().esperarMensagem(QStringLiteral("Confirma a exportação ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Erro de comunicação com a impressora."));
    clicar(l.btnExportar);
    EXPECT_EQ(roteiro().pendentes(), 0);

    roteiro().esperarMensagem(QStringLiteral("Confirma a exportação ?"), ui::Resposta::Sim);
    // Copied while the dialog is open and checked after it has closed.
    QString mostrado;
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& r = dynamic_cast<frmRetornoImpressora&>(d);
            mostrado = r.txtRetorno->toPlainText();
            EXPECT_EQ(r.lblArquivo->text(), pasta.filePath("Retorno.txt"));
            return 0;
        },
        QStringLiteral("frmRetornoImpressora"));
    clicar(l.btnExportar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_TRUE(mostrado.contains(QStringLiteral("LeituraXSerial"))) << mostrado.toStdString();
}

// The printed readings give no sign on screen of their own: the status bar says what printed.
TEST_F(TelasFrenteCaixa, LeituraXImpressaAvisaNoRodape)
{
    auto& l = ui::formulario<frmRLX>();
    ui::teste::mostrar(&l);
    EXPECT_TRUE(l.btnImprimir->isVisible());
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    // Enter on the option leads to the print question, without going through the button.
    ui::teste::teclar(l.optTipo->opcao(1), Qt::Key_Return);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(ecf.registro(), QStringList{"LeituraX()"});
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Leitura X impressa."));
}

TEST_F(TelasFrenteCaixa, LeituraPorReducoesConfereAFaixa)
{
    // Selects the reading by reductions and must be set before the window is created; the title
    // confirms that it was taken.
    gsParametro1 = QStringLiteral("R");
    auto& m = ui::formulario<frmRMFD>();
    ui::teste::mostrar(&m);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Relatório de Leituras de Memória Fiscal por Redução Z"));
    EXPECT_FALSE(m.fraLeitura->isEnabled());
    m.optTipo->marcar(2);
    EXPECT_TRUE(m.fraLeitura->isEnabled());
    // Choosing the second type opens the reading kinds with the first one already marked.
    EXPECT_TRUE(m.optLeitura->marcado(1));
    // 12 and 3 tell a numeric comparison from a textual one: as text, "12" would sort before "3"
    // and the range would pass.
    substituirTexto(m.txtDataInicial, QStringLiteral("12"));
    substituirTexto(m.txtDataFinal, QStringLiteral("3"));
    clicar(m.btnImprimir); // refused before the question
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("deve ser menor ou igual ao campo Final.")))
        << janela.rodape.toStdString();
    EXPECT_TRUE(ecf.comandos().isEmpty());
    // Equal ends are a valid range of one reduction. The "S" in the command below goes with the
    // first reading kind.
    substituirTexto(m.txtDataInicial, QStringLiteral("3"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    clicar(m.btnImprimir);
    EXPECT_EQ(ecf.registro(), QStringList{R"(LeituraMemoriaFiscalReducaoMFD("3", "3", "S"))"});
}

TEST_F(TelasFrenteCaixa, LeituraPorDatasDaMfdPelaSerialComEnter)
{
    QTemporaryDir pasta;
    ecf.definirPastaRetorno(pasta.path());
    gsParametro1 = QStringLiteral("D");
    auto& m = ui::formulario<frmRMFD>();
    ui::teste::mostrar(&m);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Relatório de Leituras de Memória Fiscal por Data"));
    EXPECT_EQ(m.fraFaixa->title(), QStringLiteral("Faixa de Datas"));
    EXPECT_FALSE(m.btnExportar->isVisible());
    // Digits alone are typed and the mask supplies the separators: 31032026 stands for 31/03/2026.
    // The final date is earlier, so the range is refused.
    substituirTexto(m.txtDataInicial, QStringLiteral("31032026"));
    substituirTexto(m.txtDataFinal, QStringLiteral("01032026"));
    clicar(m.btnImprimir); // refused before the question
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("deve ser menor ou igual ao campo")))
        << janela.rodape.toStdString();
    substituirTexto(m.txtDataInicial, QStringLiteral("01032026"));
    substituirTexto(m.txtDataFinal, QStringLiteral("31032026"));
    clicar(m.optTipo->opcao(2));
    // The second reading kind, which reaches the printer as the "C" at the end of the command.
    clicar(m.optLeitura->opcao(2));
    m.chkSerial->setChecked(true);
    EXPECT_TRUE(m.btnExportar->isVisible());
    EXPECT_FALSE(m.btnImprimir->isVisible());
    // Neither the refused range nor the changes of option have sent a command.
    EXPECT_TRUE(ecf.comandos().isEmpty());
    roteiro().esperarMensagem(QStringLiteral("Confirma a exportação ?"), ui::Resposta::Sim);
    roteiro().esperarModal([](QDialog&) { return 0; }, QStringLiteral("frmRetornoImpressora"));
    // Enter on the last date starts the export, as the export button is the one showing at this
    // point.
    teclar(m.txtDataFinal, Qt::Key_Return);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(ecf.registro(), QStringList{R"(LeituraMemoriaFiscalSerialDataMFD("01/03/2026", "31/03/2026", "C"))"});
    // "Normal" again: the reading kind is cleared and closed.
    clicar(m.optTipo->opcao(1));
    EXPECT_FALSE(m.fraLeitura->isEnabled());
    EXPECT_FALSE(m.optLeitura->marcado(1) || m.optLeitura->marcado(2));
}

} // namespace
} // namespace balcao::teste
